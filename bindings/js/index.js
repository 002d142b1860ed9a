// Humidity: the calculator's results for psychrometer readings, the same bits
// as its window on every system, over numbers and Float64Arrays.
//
// A number stands for the shortest decimal text that reads back as it (what
// JavaScript's String(x) prints), read as the window reads its fields. Each
// function takes numbers or Float64Arrays of one length (a number goes with
// every reading) and gives a number for numbers, a Float64Array otherwise;
// NaN where the window shows a message or reports a fault. With
// {problems: "status"} it gives {values, statuses}, and statusText(status)
// the window's words for each; with {problems: "raise"} it throws. A
// coefficient left out (undefined or null) is the calculator's default, a wet
// wick's: an ice bulb has none, so its values that need one are
// Status.ICE_BULB_COEFFICIENT_MISSING, as in humidity-cli.
import createModule from './humidity-module.js';

const module = await createModule();

const WATER = 0, ICE = 1;
// The psychrometers humidity-cli --psychrometers lists, in its order.
const PSYCHROMETERS = ['default', 'assmann', 'ventilated', 'natural', 'indoor'];
const INPUTS = ['dry', 'wet', 'coefficient', 'pressure'];
// Among withArrays' inputs: no coefficient, which the library takes for its
// default where its array is NULL.
const DEFAULT = Symbol('the default coefficient');
const Q = {
  E_dry: 0, E_wet: 1, depression: 2, e: 3, U: 4, dew_point: 5, frost_point: 6, mixing_ratio: 7,
  specific_humidity: 8, absolute_humidity: 9, U_ice: 10, enthalpy: 11, specific_volume: 12,
};

export const Status = Object.freeze({
  RESULT: 0, DRY_BULB_NOT_A_NUMBER: 1, WET_BULB_NOT_A_NUMBER: 2, BULB_NOT_A_NUMBER: 3,
  COEFFICIENT_NOT_A_NUMBER: 4, PRESSURE_NOT_A_NUMBER: 5, NO_DEW_POINT_E_NOT_POSITIVE: 6,
  NO_DEW_POINT_E_ABOVE_LARGEST_SATURATION: 7, WICK_RECORD_UNKNOWN: 8, ICE_BULB_COEFFICIENT_MISSING: 9,
  NO_FROST_POINT_E_NOT_POSITIVE: 10, NO_FROST_POINT_E_ABOVE_TRIPLE_POINT: 11, NO_MIXING_RATIO_E_NOT_POSITIVE: 12,
  NO_MIXING_RATIO_PRESSURE_NOT_ABOVE_E: 13, NO_SPECIFIC_HUMIDITY_E_NOT_POSITIVE: 14,
  NO_SPECIFIC_HUMIDITY_PRESSURE_NOT_ABOVE_E: 15, NO_ABSOLUTE_HUMIDITY_E_NOT_POSITIVE: 16,
  NO_ABSOLUTE_HUMIDITY_DRY_BULB_NOT_ABOVE_ABSOLUTE_ZERO: 17, NO_U_ICE_E_NOT_POSITIVE: 18,
  NO_U_ICE_DRY_BULB_ABOVE_0C: 19, NO_ENTHALPY_E_NOT_POSITIVE: 20, NO_ENTHALPY_PRESSURE_NOT_ABOVE_E: 21,
  NO_SPECIFIC_VOLUME_E_NOT_POSITIVE: 22, NO_SPECIFIC_VOLUME_PRESSURE_NOT_ABOVE_E: 23,
  RELATIVE_HUMIDITY_NOT_A_NUMBER: 24, DEW_POINT_NOT_A_NUMBER: 25, NO_WET_BULB_GIVES_IT: 26, INVALID_OPERATION: 64, DIVISION_BY_ZERO: 65, OVERFLOW: 66, INVALID_ARGUMENT: 128,
});

export class HumidityError extends Error {
  constructor(status, index) {
    super(`${statusText(status)} (at ${index})`);
    this.status = status;
    this.index = index;
  }
}

function surface(name) {
  if (name === 'water') return WATER;
  if (name === 'ice') return ICE;
  throw new RangeError(`wetBulb is 'water' or 'ice', not ${name}`);
}

// The inputs' common length, and whether all of them are single numbers.
function lengthOf(inputs) {
  let length = 1, scalar = true;
  for (const input of inputs) {
    if (typeof input === 'number' || input === DEFAULT) continue;
    if (!(input instanceof Float64Array)) throw new TypeError('a number or a Float64Array');
    if (!scalar && input.length !== length) throw new RangeError('the arrays must be of one length');
    scalar = false;
    length = input.length;
  }
  return {length, scalar};
}

// Copies the inputs into the module's memory, calls run with their
// addresses and strides, and takes the values and statuses out. The heap's
// views are taken afresh after every call that may grow the memory.
// readings: how many of the inputs are per reading; the rest (one array of
// settings) are handed over as they are.
function withArrays(inputs, run, options = {}, readings = inputs.length) {
  const problems = options.problems ?? 'nan';
  if (!['nan', 'status', 'raise'].includes(problems)) throw new RangeError(`problems is nan, status or raise`);
  const {length, scalar} = lengthOf(inputs.slice(0, readings));
  const allocations = [];
  const allocate = (bytes) => {
    const address = module._malloc(Math.max(bytes, 8));
    allocations.push(address);
    return address;
  };
  try {
    const addresses = inputs.map((input) =>
      input === DEFAULT ? 0 : allocate(typeof input === 'number' ? 8 : input.length * 8));
    const values = allocate(length * 8), statuses = allocate(length * 4);
    inputs.forEach((input, i) => {
      if (typeof input === 'number') module.HEAPF64[addresses[i] / 8] = input;
      else if (input !== DEFAULT) module.HEAPF64.set(input, addresses[i] / 8);
    });
    run(length, addresses.map((address, i) => [address, typeof inputs[i] === 'number' || !address ? 0 : 8]), values,
      statuses);
    const outValues = module.HEAPF64.slice(values / 8, values / 8 + length);
    const outStatuses = module.HEAP32.slice(statuses / 4, statuses / 4 + length);
    if (problems === 'raise') {
      const bad = outStatuses.findIndex((status) => status !== 0);
      if (bad >= 0) throw new HumidityError(outStatuses[bad], bad);
    }
    if (scalar) return problems === 'status' ? {values: outValues[0], statuses: outStatuses[0]} : outValues[0];
    return problems === 'status' ? {values: outValues, statuses: outStatuses} : outValues;
  } finally {
    for (const address of allocations) module._free(address);
  }
}

const given = (coefficient) => coefficient ?? DEFAULT;

function reading(quantity, dry, wet, coefficient, pressure, wetBulb, options) {
  const over = surface(wetBulb);
  return withArrays([dry, wet, given(coefficient), pressure], (n, [t, tw, a, p], values, statuses) =>
    module._humidity_from_doubles_array(quantity, n, t[0], t[1], tw[0], tw[1], a[0], a[1], p[0], p[1], over, values, 8,
      statuses, 4), options);
}

function ofVapourPressure(quantity, e, other, options) {
  return withArrays([e, other], (n, [x, y], values, statuses) =>
    module._humidity_of_vapour_pressure_array(quantity, n, x[0], x[1], y[0], y[1], values, 8, statuses, 4), options);
}

/** Saturation vapour pressure, kPa, over water or ice at t, °C (Goff and Gratch, 1946). */
export function saturationVapourPressure(t, over = 'water', options) {
  const where = surface(over);
  return withArrays([t], (n, [x], values, statuses) =>
    module._humidity_saturation_vapour_pressure_array(n, x[0], x[1], where, values, 8, statuses, 4), options);
}

/** The wet-bulb depression t - tw, °C. */
export const bulbDifference = (dry, wet, options) => reading(Q.depression, dry, wet, null, 100, 'water', options);
/** Vapour pressure e, kPa: E(tw) - A P (t - tw) (WMO-No. 8, Annex 4.B); A in 10^-3 per °C (left out, the
 * calculator's default 0.662, which an ice bulb has not), P in kPa. */
export const vapourPressure = (dry, wet, coefficient = null, pressure = 100, wetBulb = 'water', options) =>
  reading(Q.e, dry, wet, coefficient, pressure, wetBulb, options);
/** Relative humidity U, %, over water: e / E(t) x 100 (WMO-No. 8, Annex 4.B). */
export const relativeHumidity = (dry, wet, coefficient = null, pressure = 100, wetBulb = 'water', options) =>
  reading(Q.U, dry, wet, coefficient, pressure, wetBulb, options);
/** Dew point, °C, over water, of e, kPa. */
export const dewPoint = (e, options) => ofVapourPressure(Q.dew_point, e, NaN, options);
/** Frost point, °C, over ice, of e, kPa, at or below the triple point. */
export const frostPoint = (e, options) => ofVapourPressure(Q.frost_point, e, NaN, options);
/** Mixing ratio, g per kg of dry air, of e and the pressure, kPa (WMO-No. 49). */
export const mixingRatio = (e, pressure, options) => ofVapourPressure(Q.mixing_ratio, e, pressure, options);
/** Specific humidity, g per kg of moist air, of e and the pressure, kPa (WMO-No. 49). */
export const specificHumidity = (e, pressure, options) => ofVapourPressure(Q.specific_humidity, e, pressure, options);
/** Absolute humidity, g per m3, of e, kPa, at the air temperature dry, °C. */
export const absoluteHumidity = (e, dry, options) => ofVapourPressure(Q.absolute_humidity, e, dry, options);
/** Relative humidity over ice, %, of e, kPa, at the air temperature dry, °C (at or below 0 °C). */
export const relativeHumidityOverIce = (e, dry, options) => ofVapourPressure(Q.U_ice, e, dry, options);

/** Specific enthalpy of the moist air, kJ per kg of dry air (ASHRAE Handbook-Fundamentals, ch. 1). */
export const enthalpy = (dry, wet, coefficient = null, pressure = 100, wetBulb = 'water', options) =>
  reading(Q.enthalpy, dry, wet, coefficient, pressure, wetBulb, options);
/** Specific volume of the moist air, m3 per kg of dry air (ASHRAE Handbook-Fundamentals, ch. 1). */
export const specificVolume = (dry, wet, coefficient = null, pressure = 100, wetBulb = 'water', options) =>
  reading(Q.specific_volume, dry, wet, coefficient, pressure, wetBulb, options);

/** How far to trust a quantity of readings: its expanded uncertainty (k = 2, first order, JCGM 100:2008)
 * from the inputs' standard uncertainties {dry, wet, coefficient, pressure} (°C, °C, 10^-3 per °C, kPa). */
export function expandedUncertainty(quantity, dry, wet, coefficient = null, pressure = 100, uncertainties = {},
  wetBulb = 'water', options) {
  if (!(quantity in Q)) throw new RangeError(`no quantity ${quantity}`);
  const over = surface(wetBulb);
  // As humidity-cli --uncertainty takes them; one left undefined is exact.
  for (const [name, value] of Object.entries(uncertainties ?? {})) {
    if (!INPUTS.includes(name)) throw new RangeError(`an input is one of ${INPUTS.join(', ')}, not ${name}`);
    if (value != null && (typeof value !== 'number' || !(Number.isFinite(value) && value >= 0)))
      throw new RangeError(`the ${name} input's uncertainty is a number at or above zero, not ${String(value)}`);
  }
  const u = INPUTS.map((name) => uncertainties?.[name] ?? 0);
  return withArrays([dry, wet, given(coefficient), pressure, Float64Array.from(u)],
    (n, [t, tw, a, p, s], values, statuses) =>
      module._humidity_expanded_uncertainty_array(Q[quantity], n, t[0], t[1], tw[0], tw[1], a[0], a[1], p[0], p[1],
        over, s[0], values, 8, statuses, 4), options, 4);
}

/** The wet-bulb reading, °C, the formula expects for the dry bulb and the relative humidity (%): the double nearest
 * the exact root. */
export function expectedWetBulb(dry, relativeHumidity, coefficient = null, pressure = 100, wetBulb = 'water',
  options) {
  const over = surface(wetBulb);
  return withArrays([dry, relativeHumidity, given(coefficient), pressure], (n, [t, u, a, p], values, statuses) =>
    module._humidity_expected_wet_bulb_array(n, t[0], t[1], u[0], u[1], a[0], a[1], p[0], p[1], over, values, 8,
      statuses, 4), options);
}

/** The standard atmosphere's pressure, kPa, at the altitude, m (ASHRAE Handbook-Fundamentals, ch. 1, eq. 3). */
export function standardAtmospherePressure(altitude) {
  const out = module._malloc(8);
  try {
    return module._humidity_standard_atmosphere_pressure(altitude, out) === 0 ? module.HEAPF64[out / 8] : NaN;
  } finally {
    module._free(out);
  }
}

/** A psychrometer's coefficient, 10^-3 per °C, for a wet bulb at wet, °C, by the names humidity-cli --psychrometers
 * lists (a RangeError for any other, "Assmann" too); NaN where its source gives none. */
export function psychrometerCoefficient(name, wet = 0, over = 'water') {
  if (!PSYCHROMETERS.includes(name))
    throw new RangeError(`psychrometer is one of ${PSYCHROMETERS.join(', ')}, not ${String(name)}`);
  const where = surface(over);
  const text = module._malloc(module.lengthBytesUTF8(name) + 1), out = module._malloc(8);
  try {
    module.stringToUTF8(name, text, module.lengthBytesUTF8(name) + 1);
    return module._humidity_psychrometer_coefficient(text, where, wet, out) === 0 ? module.HEAPF64[out / 8] : NaN;
  } finally {
    module._free(text);
    module._free(out);
  }
}

/** The five results as columns: E_dry_kPa, E_wet_kPa, depression_C, e_kPa, U_percent. */
export function results(dry, wet, coefficient = null, pressure = 100, wetBulb = 'water', options) {
  const names = ['E_dry_kPa', 'E_wet_kPa', 'depression_C', 'e_kPa', 'U_percent'];
  return Object.fromEntries(names.map((name, q) => [name, reading(q, dry, wet, coefficient, pressure, wetBulb, options)]));
}

/** The window's text of a result (15 significant digits), or of each result of an array. */
export function windowText(values, separator = '.') {
  const code = separator.codePointAt(0);
  const buffer = module._malloc(64);
  try {
    const one = (value) => {
      const size = module._humidity_window_text(value, code, buffer, 64);
      return module.UTF8ToString(buffer, size);
    };
    return typeof values === 'number' ? one(values) : Array.from(values, one);
  } finally {
    module._free(buffer);
  }
}

/** The window's words for a status: its message, or its error box's text for a fault. */
export function statusText(status) {
  return module.UTF8ToString(module._humidity_status_text(status));
}

/** A quantity of readings given as the window's texts (decimal separator given; null coefficient or
 * pressure: the calculator's defaults). Texts are strings or arrays of strings of one length. */
export function fromTexts(quantity, dry, wet, coefficient = null, pressure = null, separator = '.', wetBulb = 'water',
  options = {}) {
  if (!(quantity in Q)) throw new RangeError(`no quantity ${quantity}`);
  const single = typeof dry === 'string';
  const lists = [dry, wet, coefficient, pressure].map((t) => (t === null ? null : typeof t === 'string' ? [t] : t));
  const length = lists[0].length;
  const allocations = [];
  const text = (s) => {
    const bytes = module.lengthBytesUTF8(s) + 1;
    const address = module._malloc(bytes);
    allocations.push(address);
    module.stringToUTF8(s, address, bytes);
    return address;
  };
  try {
    const tables = lists.map((list) => {
      if (list === null) return 0;
      const pointers = list.length === 1 && length !== 1 ? Array(length).fill(list[0]) : list;
      if (pointers.length !== length) throw new RangeError('the lists of texts must be of one length');
      const addresses = pointers.map(text);
      const table = module._malloc(Math.max(4 * length, 4));
      allocations.push(table);
      module.HEAP32.set(addresses, table / 4);
      return table;
    });
    const values = module._malloc(8 * length), statuses = module._malloc(4 * length);
    allocations.push(values, statuses);
    module._humidity_from_texts_array(Q[quantity], length, tables[0], 4, tables[1], 4, tables[2], 4, tables[3], 4,
      separator.codePointAt(0), surface(wetBulb), values, 8, statuses, 4);
    const outValues = module.HEAPF64.slice(values / 8, values / 8 + length);
    const outStatuses = module.HEAP32.slice(statuses / 4, statuses / 4 + length);
    const problems = options.problems ?? 'nan';
    if (problems === 'raise') {
      const bad = outStatuses.findIndex((status) => status !== 0);
      if (bad >= 0) throw new HumidityError(outStatuses[bad], bad);
    }
    if (single) return problems === 'status' ? {values: outValues[0], statuses: outStatuses[0]} : outValues[0];
    return problems === 'status' ? {values: outValues, statuses: outStatuses} : outValues;
  } finally {
    for (const address of allocations) module._free(address);
  }
}

export const version = module.UTF8ToString(module._humidity_version());
