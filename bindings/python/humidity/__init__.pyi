from enum import IntEnum
from typing import Literal, Optional, Sequence, Tuple, TypeVar, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str

# float32 and float16 stand for their own shortest texts; masked and missing
# values (pandas' NA) for fields that are not numbers.
ArrayLike = Union[float, Sequence[float], npt.NDArray[np.floating], npt.NDArray[np.integer], "np.ma.MaskedArray",
                  "pandas.Series"]
Problems = Literal["nan", "status", "raise"]
Surface = Literal["water", "ice"]

class Status(IntEnum):
    RESULT: int
    DRY_BULB_NOT_A_NUMBER: int
    WET_BULB_NOT_A_NUMBER: int
    BULB_NOT_A_NUMBER: int
    COEFFICIENT_NOT_A_NUMBER: int
    PRESSURE_NOT_A_NUMBER: int
    NO_DEW_POINT_E_NOT_POSITIVE: int
    NO_DEW_POINT_E_ABOVE_LARGEST_SATURATION: int
    WICK_RECORD_UNKNOWN: int
    ICE_BULB_COEFFICIENT_MISSING: int
    NO_FROST_POINT_E_NOT_POSITIVE: int
    NO_FROST_POINT_E_ABOVE_TRIPLE_POINT: int
    NO_MIXING_RATIO_E_NOT_POSITIVE: int
    NO_MIXING_RATIO_PRESSURE_NOT_ABOVE_E: int
    NO_SPECIFIC_HUMIDITY_E_NOT_POSITIVE: int
    NO_SPECIFIC_HUMIDITY_PRESSURE_NOT_ABOVE_E: int
    NO_ABSOLUTE_HUMIDITY_E_NOT_POSITIVE: int
    NO_ABSOLUTE_HUMIDITY_DRY_BULB_NOT_ABOVE_ABSOLUTE_ZERO: int
    NO_U_ICE_E_NOT_POSITIVE: int
    NO_U_ICE_DRY_BULB_ABOVE_0C: int
    NO_ENTHALPY_E_NOT_POSITIVE: int
    NO_ENTHALPY_PRESSURE_NOT_ABOVE_E: int
    NO_SPECIFIC_VOLUME_E_NOT_POSITIVE: int
    NO_SPECIFIC_VOLUME_PRESSURE_NOT_ABOVE_E: int
    RELATIVE_HUMIDITY_NOT_A_NUMBER: int
    DEW_POINT_NOT_A_NUMBER: int
    NO_WET_BULB_GIVES_IT: int
    INVALID_OPERATION: int
    DIVISION_BY_ZERO: int
    OVERFLOW: int
    INVALID_ARGUMENT: int

class HumidityError(ValueError):
    status: Status
    index: object
    def __init__(self, status: int, index: object) -> None: ...

# Each function returns a float for scalar inputs, an array of the inputs'
# broadcast shape, or a pandas Series on the first Series' index; with
# problems="status", a pair of the values and their statuses.
def saturation_vapour_pressure(t: ArrayLike, over: Surface = ..., problems: Problems = ...): ...
def bulb_difference(dry: ArrayLike, wet: ArrayLike, problems: Problems = ...): ...
def vapour_pressure(dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ..., pressure: ArrayLike = ...,
                    wet_bulb: Surface = ..., problems: Problems = ...): ...
def relative_humidity(dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ..., pressure: ArrayLike = ...,
                      wet_bulb: Surface = ..., problems: Problems = ...): ...
def dew_point(e: ArrayLike, problems: Problems = ...): ...
def frost_point(e: ArrayLike, problems: Problems = ...): ...
def mixing_ratio(e: ArrayLike, pressure: ArrayLike, problems: Problems = ...): ...
def specific_humidity(e: ArrayLike, pressure: ArrayLike, problems: Problems = ...): ...
def absolute_humidity(e: ArrayLike, dry: ArrayLike, problems: Problems = ...): ...
def relative_humidity_over_ice(e: ArrayLike, dry: ArrayLike, problems: Problems = ...): ...
def enthalpy(dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ..., pressure: ArrayLike = ...,
             wet_bulb: Surface = ..., problems: Problems = ...): ...
def specific_volume(dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ..., pressure: ArrayLike = ...,
                    wet_bulb: Surface = ..., problems: Problems = ...): ...
def results(dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ..., pressure: ArrayLike = ...,
            wet_bulb: Surface = ..., problems: Problems = ...) -> np.ndarray: ...
def from_texts(quantity: str, dry: Union[str, Sequence[str]], wet: Union[str, Sequence[str]],
               coefficient: Union[None, str, Sequence[str]] = ..., pressure: Union[None, str, Sequence[str]] = ...,
               separator: str = ..., wet_bulb: Surface = ..., problems: Problems = ...): ...
def expanded_uncertainty(quantity: str, dry: ArrayLike, wet: ArrayLike, coefficient: Optional[ArrayLike] = ...,
                         pressure: ArrayLike = ..., uncertainty: dict[str, float] | None = ...,
                         resolution: dict[str, float] | None = ..., wet_bulb: Surface = ..., problems: Problems = ...): ...
def expected_wet_bulb(dry: ArrayLike, relative_humidity: ArrayLike, coefficient: Optional[ArrayLike] = ...,
                      pressure: ArrayLike = ..., wet_bulb: Surface = ..., problems: Problems = ...): ...
def standard_atmosphere_pressure(altitude: ArrayLike, problems: Problems = ...): ...
def psychrometer_coefficient(name: str, wet: ArrayLike = ..., over: Surface = ..., problems: Problems = ...): ...
def window_text(values: ArrayLike, separator: str = ...): ...
def status_text(status: int, language: Literal["chinese", "english"] = ...) -> str: ...
def status_code(status: int) -> str: ...
