"""Humidity: the calculator's results for psychrometer readings, to the bit.

Every value is what the Humidity calculator's window gives for the same
reading on every system: its formulas computed in the 80-bit extended format
with correctly rounded powers and logarithms. A float input stands for the
shortest decimal text that reads back as it (the text ``repr`` prints), read
as the window reads its fields, so ``relative_humidity(22.1, 16.3)`` is the
window's result for "22.1" and "16.3"; a float32 (or float16) stands for its
own shortest text, so ``np.float32(22.1)`` is "22.1" too.

Inputs may be scalars, lists, numpy arrays (broadcast against each other) or
pandas Series (the result is a Series on the same index). The work is done in
compiled code with the interpreter's lock released; there is no Python loop
per value. A masked value (numpy's masked arrays) or a missing one (pandas'
NA, None) is a field that is not a number, as NaN is.

Where the calculator shows a message (a field that is not a number, a
quantity without a value) or reports a floating-point fault instead of a
result, the value is NaN; ``problems="status"`` returns the status codes
beside the values and ``status_text`` gives the window's words for each,
``problems="raise"`` raises ``HumidityError`` with them.

A coefficient left out (None) is the calculator's default, 0.662, a wet
wick's: an ice bulb has none, so with ``wet_bulb="ice"`` the values that need
it are ``Status.ICE_BULB_COEFFICIENT_MISSING``, as in humidity-cli.
"""

import math
from enum import IntEnum

import numpy as np

from . import _humidity

__version__ = _humidity.version

__all__ = [
    "Status", "HumidityError", "saturation_vapour_pressure", "vapour_pressure", "relative_humidity",
    "bulb_difference", "dew_point", "frost_point", "mixing_ratio", "specific_humidity", "absolute_humidity",
    "relative_humidity_over_ice", "enthalpy", "specific_volume", "results", "from_texts", "window_text",
    "status_text", "expanded_uncertainty", "expected_wet_bulb", "standard_atmosphere_pressure",
    "psychrometer_coefficient", "status_code",
]


class Status(IntEnum):
    """What became of a value (libhumidity's humidity_status)."""

    RESULT = 0
    DRY_BULB_NOT_A_NUMBER = 1
    WET_BULB_NOT_A_NUMBER = 2
    BULB_NOT_A_NUMBER = 3
    COEFFICIENT_NOT_A_NUMBER = 4
    PRESSURE_NOT_A_NUMBER = 5
    NO_DEW_POINT_E_NOT_POSITIVE = 6
    NO_DEW_POINT_E_ABOVE_LARGEST_SATURATION = 7
    WICK_RECORD_UNKNOWN = 8
    ICE_BULB_COEFFICIENT_MISSING = 9
    NO_FROST_POINT_E_NOT_POSITIVE = 10
    NO_FROST_POINT_E_ABOVE_TRIPLE_POINT = 11
    NO_MIXING_RATIO_E_NOT_POSITIVE = 12
    NO_MIXING_RATIO_PRESSURE_NOT_ABOVE_E = 13
    NO_SPECIFIC_HUMIDITY_E_NOT_POSITIVE = 14
    NO_SPECIFIC_HUMIDITY_PRESSURE_NOT_ABOVE_E = 15
    NO_ABSOLUTE_HUMIDITY_E_NOT_POSITIVE = 16
    NO_ABSOLUTE_HUMIDITY_DRY_BULB_NOT_ABOVE_ABSOLUTE_ZERO = 17
    NO_U_ICE_E_NOT_POSITIVE = 18
    NO_U_ICE_DRY_BULB_ABOVE_0C = 19
    NO_ENTHALPY_E_NOT_POSITIVE = 20
    NO_ENTHALPY_PRESSURE_NOT_ABOVE_E = 21
    NO_SPECIFIC_VOLUME_E_NOT_POSITIVE = 22
    NO_SPECIFIC_VOLUME_PRESSURE_NOT_ABOVE_E = 23
    RELATIVE_HUMIDITY_NOT_A_NUMBER = 24
    DEW_POINT_NOT_A_NUMBER = 25
    NO_WET_BULB_GIVES_IT = 26
    INVALID_OPERATION = 64
    DIVISION_BY_ZERO = 65
    OVERFLOW = 66
    INVALID_ARGUMENT = 128


class HumidityError(ValueError):
    """A value without a result, with the window's words for why."""

    def __init__(self, status, index):
        self.status = Status(status)
        self.index = index
        super().__init__(f"{_humidity.status_text(int(status)) or self.status.name} (at {index})")

    def __reduce__(self):
        # Rebuilt from what made it, not from its message alone (which is not
        # what __init__ takes), so that it crosses to and from other
        # processes: a pool's worker raising it would break the pool.
        return type(self), (self.status, self.index), self.__dict__


# libhumidity's quantities, in the calculator's order.
_SATURATION_DRY, _SATURATION_WET, _DEPRESSION, _VAPOUR_PRESSURE, _RELATIVE_HUMIDITY = range(5)
_DEW_POINT, _FROST_POINT, _MIXING_RATIO, _SPECIFIC_HUMIDITY, _ABSOLUTE_HUMIDITY, _U_ICE, _ENTHALPY, _VOLUME = range(5, 13)
_RESULT_COLUMNS = ("E_dry_kPa", "E_wet_kPa", "depression_C", "e_kPa", "U_percent")
_SURFACES = {"water": 0, "ice": 1}
_PROBLEMS = ("nan", "status", "raise")
# The psychrometers humidity-cli --psychrometers lists, in its order.
_PSYCHROMETERS = ("default", "assmann", "ventilated", "natural", "indoor")
# In the inputs _apply is given: the coefficient left to the calculator.
_DEFAULT = object()


def _surface(name):
    if name not in _SURFACES:
        raise ValueError(f"wet_bulb is 'water' or 'ice', not {name!r}")
    return _SURFACES[name]


def _series_index(values):
    """The index and name of the first pandas Series among values."""
    for value in values:
        if type(value).__name__ == "Series" and hasattr(value, "index"):
            return value.index, value.name
    return None


def _pandas_values(value):
    """A pandas Series, Index or array as numpy values, a missing one NaN: a
    float32 column stays float32, for its own shortest texts."""
    dtype = getattr(value.dtype, "numpy_dtype", value.dtype)
    target = dtype if isinstance(dtype, np.dtype) and dtype in (np.float16, np.float32) else np.float64
    if isinstance(value.dtype, np.dtype) and value.dtype.kind in "fiub":
        return value.to_numpy(dtype=target)  # no NA in numpy's own types: a missing float is NaN already
    missing = np.asarray(value.isna(), dtype=bool)
    if not missing.any():
        return value.to_numpy(dtype=target)
    objects = value.to_numpy(dtype=object)
    objects[missing] = np.nan
    return objects.astype(target)


def _is_missing(value):
    return value is None or value is np.ma.masked or type(value).__name__ == "NAType"


def _object_values(array):
    """Python objects as floats: a missing one NaN, a float32 or float16 the
    shortest text str() gives it. Objects are one Python call each anyway."""
    def one(value):
        if _is_missing(value):
            return np.nan
        if isinstance(value, (np.float32, np.float16)):
            return float(str(value))
        return value
    return np.array([one(value) for value in array.reshape(-1)], dtype=np.float64).reshape(array.shape)


def _as_doubles(value):
    """An input as float64 values, each the double of the text it stands for:
    a float64's shortest text, a float32's or float16's own (widened, they
    would stand for their binary values' long tails of digits); a masked or
    missing value NaN, which the calculator takes for a field that is no
    number."""
    missing = None
    if np.ma.isMaskedArray(value):
        missing = np.ma.getmaskarray(value)
        value = np.ma.getdata(value)
    elif hasattr(value, "isna") and hasattr(value, "to_numpy"):
        value = _pandas_values(value)
    elif _is_missing(value):
        value = np.nan
    array = np.asarray(value)
    if array.dtype == object:
        array = _object_values(array)
    if array.dtype == np.float32:
        array = _humidity.shortest_doubles(array.reshape(-1)).reshape(array.shape)
    elif array.dtype == np.float16:
        array = array.astype(str).astype(np.float64)
    else:
        array = np.asarray(array, dtype=np.float64)
    if missing is not None and missing.any():
        array = np.where(missing, np.nan, array)
    return array


def _apply(compute, inputs, problems):
    """Broadcasts the inputs, runs compute over them flattened and gives the
    result the inputs' shape (a float for scalars, a Series for Series). An
    input _DEFAULT reaches compute as None."""
    if problems not in _PROBLEMS:
        raise ValueError(f"problems is one of {', '.join(_PROBLEMS)}, not {problems!r}")
    series = _series_index(inputs)
    arrays = [None if value is _DEFAULT else _as_doubles(value) for value in inputs]
    shape = np.broadcast_shapes(*(array.shape for array in arrays if array is not None))
    flat = [None if array is None else array.reshape(-1) if array.size == 1
            else np.broadcast_to(array, shape).reshape(-1) for array in arrays]
    values, statuses = compute(*flat)
    if problems == "raise":
        bad = np.flatnonzero(statuses)
        if bad.size:
            raise HumidityError(statuses[bad[0]], np.unravel_index(bad[0], shape) if shape else ())
    values = values.reshape(shape)
    statuses = statuses.reshape(shape)
    if series is not None:
        import pandas as pd

        index, name = series
        values = pd.Series(values, index=index, name=name)
        statuses = pd.Series(statuses, index=index, name=name)
    elif shape == ():
        values, statuses = float(values), Status(int(statuses))
    return (values, statuses) if problems == "status" else values


def _coefficient(coefficient):
    return _DEFAULT if coefficient is None else coefficient


def _reading(quantity, dry, wet, coefficient, pressure, wet_bulb, problems):
    surface = _surface(wet_bulb)
    return _apply(lambda t, tw, a, p: _humidity.from_doubles(quantity, t, tw, a, p, surface),
                  (dry, wet, _coefficient(coefficient), pressure), problems)


def saturation_vapour_pressure(t, over="water", problems="nan"):
    """Saturation vapour pressure, kPa, over plane water or ice at the temperature t, °C.

    The value the calculator's E(t) button gives for t; over ice, the wet
    bulb's over a frozen wick.

    Reference: Goff, J. A. and Gratch, S. (1946), Low-pressure properties of
    water from -160 to 212 °F, Trans. ASHVE 52, 95-122, in the triple-point
    form; over ice the WMO's form, WMO-No. 49, Vol. I, Appendix A.
    """
    surface = _surface(over)
    return _apply(lambda x: _humidity.saturation(x, surface), (t,), problems)


def bulb_difference(dry, wet, problems="nan"):
    """The wet-bulb depression t - tw, °C, as the calculator's button gives it."""
    return _reading(_DEPRESSION, dry, wet, None, 100.0, "water", problems)


def vapour_pressure(dry, wet, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """Vapour pressure e, kPa, by the psychrometer equation.

    dry, wet: the bulbs' temperatures, °C; coefficient: the psychrometer
    coefficient A, 10^-3 per °C (None: the calculator's default, 0.662, a
    ventilated psychrometer's over water; an ice bulb has none, so give its
    own, or its values are Status.ICE_BULB_COEFFICIENT_MISSING); pressure:
    the air pressure P, kPa; wet_bulb: "water", or "ice" for a frozen wick.

    Reference: e = E(tw) - A P (t - tw), WMO Guide to Instruments and Methods
    of Observation (WMO-No. 8), Annex 4.B; E by Goff and Gratch (1946).
    """
    return _reading(_VAPOUR_PRESSURE, dry, wet, coefficient, pressure, wet_bulb, problems)


def enthalpy(dry, wet, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """Specific enthalpy of the moist air, kJ per kg of dry air (zero for dry air at 0 °C), of readings.

    The arguments are vapour_pressure's.

    Reference: h = 1.006 t + W (2501 + 1.86 t), ASHRAE Handbook-Fundamentals
    (2017), ch. 1, with the mixing ratio W of WMO-No. 49.
    """
    return _reading(_ENTHALPY, dry, wet, coefficient, pressure, wet_bulb, problems)


def specific_volume(dry, wet, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """Specific volume of the moist air, m3 per kg of dry air, of readings.

    The arguments are vapour_pressure's.

    Reference: v = 0.287042 (t + 273.15)(1 + 1.607858 W) / P, ASHRAE
    Handbook-Fundamentals (2017), ch. 1.
    """
    return _reading(_VOLUME, dry, wet, coefficient, pressure, wet_bulb, problems)


def relative_humidity(dry, wet, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """Relative humidity U, %, over water, as the calculator's U button gives it.

    The arguments are vapour_pressure's.

    Reference: U = e / E(t) x 100, WMO-No. 8, Annex 4.B; E by Goff and
    Gratch (1946).
    """
    return _reading(_RELATIVE_HUMIDITY, dry, wet, coefficient, pressure, wet_bulb, problems)


def _of_e(quantity, e, other, problems):
    return _apply(lambda x, y: _humidity.of_vapour_pressure(quantity, x, y), (e, other), problems)


def dew_point(e, problems="nan"):
    """Dew point, °C, over water, of the vapour pressure e, kPa.

    The double nearest the exact root of the Goff-Gratch equation.

    Reference: the inverse of Goff and Gratch (1946) over water.
    """
    return _of_e(_DEW_POINT, e, np.nan, problems)


def frost_point(e, problems="nan"):
    """Frost point, °C, over ice, of the vapour pressure e, kPa, at or below the triple point.

    Reference: the inverse of the Goff-Gratch equation over ice, WMO-No. 49,
    Vol. I, Appendix A.
    """
    return _of_e(_FROST_POINT, e, np.nan, problems)


def mixing_ratio(e, pressure, problems="nan"):
    """Mixing ratio, g of water vapour per kg of dry air, of e and the pressure, kPa.

    Reference: r = 0.62198 e / (P - e), WMO-No. 49, Vol. I, Appendix A.
    """
    return _of_e(_MIXING_RATIO, e, pressure, problems)


def specific_humidity(e, pressure, problems="nan"):
    """Specific humidity, g of water vapour per kg of moist air, of e and the pressure, kPa.

    Reference: q = 0.62198 e / (P - 0.37802 e), WMO-No. 49, Vol. I, Appendix A.
    """
    return _of_e(_SPECIFIC_HUMIDITY, e, pressure, problems)


def absolute_humidity(e, dry, problems="nan"):
    """Absolute humidity, g of water vapour per m3, of e, kPa, at the air temperature dry, °C.

    Reference: the ideal gas law, e Mw / (R T), Mw = 18.0153 g/mol,
    R = 8.314462618 J/(mol K).
    """
    return _of_e(_ABSOLUTE_HUMIDITY, e, dry, problems)


def relative_humidity_over_ice(e, dry, problems="nan"):
    """Relative humidity over ice, %, of e, kPa, at the air temperature dry, °C (at or below 0 °C).

    Reference: Ui = e / Ei(t) x 100, WMO-No. 8, Annex 4.B.
    """
    return _of_e(_U_ICE, e, dry, problems)


def results(dry, wet, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """The calculator's five results as one record array: E_dry_kPa,
    E_wet_kPa, depression_C, e_kPa and U_percent, NaN where the window shows
    a message or a fault; with problems="status", a second record array of
    the status codes beside it.
    """
    columns = [_reading(q, dry, wet, coefficient, pressure, wet_bulb, "status") for q in range(5)]
    shape = np.shape(np.asarray(columns[0][0]))
    records = np.empty(shape, dtype=[(name, np.float64) for name in _RESULT_COLUMNS])
    codes = np.empty(shape, dtype=[(name, np.int32) for name in _RESULT_COLUMNS])
    for name, (values, statuses) in zip(_RESULT_COLUMNS, columns):
        records[name] = np.asarray(values)
        codes[name] = np.asarray(statuses)
    if problems == "raise":
        for name in _RESULT_COLUMNS:
            bad = np.flatnonzero(codes[name])
            if bad.size:
                raise HumidityError(codes[name].reshape(-1)[bad[0]], int(bad[0]))
    return (records, codes) if problems == "status" else records


_QUANTITIES = {"E_dry": _SATURATION_DRY, "E_wet": _SATURATION_WET, "depression": _DEPRESSION,
               "e": _VAPOUR_PRESSURE, "U": _RELATIVE_HUMIDITY, "dew_point": _DEW_POINT, "frost_point": _FROST_POINT,
               "mixing_ratio": _MIXING_RATIO, "specific_humidity": _SPECIFIC_HUMIDITY,
               "absolute_humidity": _ABSOLUTE_HUMIDITY, "U_ice": _U_ICE, "enthalpy": _ENTHALPY,
               "specific_volume": _VOLUME}


def from_texts(quantity, dry, wet, coefficient=None, pressure=None, separator=".", wet_bulb="water",
               problems="nan"):
    """A quantity of readings given as the texts the window's fields hold,
    read exactly as the window reads them with the decimal separator given.

    quantity: E_dry, E_wet, depression, e, U, dew_point, frost_point,
    mixing_ratio, specific_humidity, absolute_humidity, U_ice, enthalpy or
    specific_volume; the texts
    are str or sequences of str of one length; coefficient and pressure None
    for the calculator's defaults ("0.662", a wet wick's, and "100").
    """
    if quantity not in _QUANTITIES:
        raise ValueError(f"quantity is one of {', '.join(_QUANTITIES)}, not {quantity!r}")
    single = isinstance(dry, str)
    lists = [None if texts is None else [texts] if isinstance(texts, str) else [str(t) for t in texts]
             for texts in (dry, wet, coefficient, pressure)]
    count = len(lists[0])
    lists = [texts if texts is None or len(texts) != 1 or count == 1 else texts * count for texts in lists]
    values, statuses = _humidity.from_texts(_QUANTITIES[quantity], *lists, separator, _surface(wet_bulb))
    if problems == "raise" and np.any(statuses):
        bad = int(np.flatnonzero(statuses)[0])
        raise HumidityError(statuses[bad], bad)
    if single:
        values, statuses = float(values[0]), Status(int(statuses[0]))
    return (values, statuses) if problems == "status" else values


_INPUTS = ("dry", "wet", "coefficient", "pressure")


def expanded_uncertainty(quantity, dry, wet, coefficient=None, pressure=100, uncertainty=None, resolution=None,
                         wet_bulb="water", problems="nan"):
    """How far to trust a quantity of readings: its expanded uncertainty (k = 2, about 95 %), first order, in the
    quantity's unit.

    quantity is one of from_texts' names; uncertainty gives the inputs' standard uncertainties and resolution the
    instruments' resolutions (each taken as rectangular, u = r / sqrt(12)), as dicts of dry, wet, coefficient and
    pressure (°C, °C, 10^-3 per °C, kPa); an input not named is exact. Each must be a number at or above zero, and
    an input named in one of them only, as humidity-cli --uncertainty and --resolution take them (ValueError
    otherwise). NaN where the quantity has no value (its status says why), and where the uncertainty is beyond a
    double's range (Status.OVERFLOW).

    Reference: JCGM 100:2008 (GUM), 5.1.2, eq. (10), and 6.3.3, with the partial derivatives of the same
    Goff-Gratch equations (and of the ASHRAE Handbook's forms for the enthalpy and specific volume); the
    uncertainty of the formula itself is not included.
    """
    if quantity not in _QUANTITIES:
        raise ValueError(f"quantity is one of {', '.join(_QUANTITIES)}, not {quantity!r}")
    u = [0.0] * 4
    named = set()
    for option, given, divisor in (("uncertainty", uncertainty or {}, 1.0),
                                   ("resolution", resolution or {}, math.sqrt(12))):
        for name, value in given.items():
            if name not in _INPUTS:
                raise ValueError(f"an input is one of {', '.join(_INPUTS)}, not {name!r}")
            if name in named:
                raise ValueError(f"the {name} input is given both an uncertainty and a resolution")
            named.add(name)
            try:
                number = float(value)
            except (TypeError, ValueError):
                number = math.nan
            if not (math.isfinite(number) and number >= 0):
                raise ValueError(f"{option}[{name!r}] is a number at or above zero, not {value!r}")
            u[_INPUTS.index(name)] = number / divisor
    surface = _surface(wet_bulb)
    return _apply(lambda t, tw, a, p: _humidity.expanded_uncertainty(_QUANTITIES[quantity], t, tw, a, p, surface, u),
                  (dry, wet, _coefficient(coefficient), pressure), problems)


def expected_wet_bulb(dry, relative_humidity, coefficient=None, pressure=100, wet_bulb="water", problems="nan"):
    """The wet-bulb reading, °C, the formula expects for the dry bulb, °C, and the relative humidity, %, that an
    electronic sensor shows: the double nearest the exact root, over water or ice (where the coefficient must be
    given: an ice bulb has no default).

    Reference: e = E(tw) - A P (t - tw) and U = e / E(t) x 100, WMO-No. 8, Annex 4.B, solved for tw.
    """
    surface = _surface(wet_bulb)
    return _apply(lambda t, u, a, p: _humidity.expected_wet_bulb(t, u, a, p, surface),
                  (dry, relative_humidity, _coefficient(coefficient), pressure), problems)


def standard_atmosphere_pressure(altitude, problems="nan"):
    """The standard atmosphere's pressure, kPa, at the altitude, m.

    Reference: p = 101.325 (1 - 2.25577e-5 Z)^5.2559, ASHRAE Handbook-Fundamentals (2017), ch. 1, eq. 3.
    """
    return _apply(_humidity.standard_atmosphere_pressure, (altitude,), problems)


def psychrometer_coefficient(name, wet=0.0, over="water", problems="nan"):
    """A psychrometer's coefficient, 10^-3 per °C, for a wet bulb at wet, °C, over water or ice, by the names
    `humidity-cli --psychrometers` lists with their sources (assmann, ventilated, natural, indoor, default).

    A name that is none of them (they are spelt as listed: "assmann", not "Assmann") raises ValueError.

    Reference: WMO-No. 8, Part I, Annex 4.B; FAO Irrigation and Drainage Paper 56, ch. 3, eq. 16.
    """
    if not isinstance(name, str) or name not in _PSYCHROMETERS:
        raise ValueError(f"psychrometer is one of {', '.join(_PSYCHROMETERS)}, not {name!r}")
    surface = _surface(over)
    return _apply(lambda tw: _humidity.psychrometer_coefficient(name, surface, tw), (wet,), problems)


def window_text(values, separator="."):
    """The window's texts of results: 15 significant digits, as its fields show them."""
    array = np.asarray(values, dtype=np.float64)
    texts = _humidity.window_texts(array.reshape(-1), separator)
    if array.shape == ():
        return texts[0]
    return np.array(texts, dtype=object).reshape(array.shape)


def status_text(status, language="chinese"):
    """The window's words for a status: its message, or its error box's text for a fault ("" for a result);
    language="english" gives the same in English."""
    if language not in ("chinese", "english"):
        raise ValueError(f"language is 'chinese' or 'english', not {language!r}")
    return (_humidity.status_text_english if language == "english" else _humidity.status_text)(int(status))


def status_code(status):
    """A status as humidity-cli's ASCII code: "dry_bulb_not_a_number", ..., "result", "overflow"."""
    return _humidity.status_code(int(status))
