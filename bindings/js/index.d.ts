// Humidity: the calculator's results for psychrometer readings, to the bit.
// A coefficient left out (undefined or null) is the calculator's default, a
// wet wick's, which an ice bulb has not.

export type Values = number | Float64Array;
export type Problems = 'nan' | 'status' | 'raise';
export type Surface = 'water' | 'ice';
export interface Options { problems?: Problems }
export interface WithStatuses<V> { values: V; statuses: V extends number ? number : Int32Array }
/** A number for numbers, a Float64Array for arrays; with {problems: 'status'}, the values and their statuses. */
export type Result = number | Float64Array | WithStatuses<number> | WithStatuses<Float64Array>;

export declare const Status: Readonly<Record<
  'RESULT' | 'DRY_BULB_NOT_A_NUMBER' | 'WET_BULB_NOT_A_NUMBER' | 'BULB_NOT_A_NUMBER' | 'COEFFICIENT_NOT_A_NUMBER' |
  'PRESSURE_NOT_A_NUMBER' | 'NO_DEW_POINT_E_NOT_POSITIVE' | 'NO_DEW_POINT_E_ABOVE_LARGEST_SATURATION' |
  'WICK_RECORD_UNKNOWN' | 'ICE_BULB_COEFFICIENT_MISSING' | 'NO_FROST_POINT_E_NOT_POSITIVE' |
  'NO_FROST_POINT_E_ABOVE_TRIPLE_POINT' | 'NO_MIXING_RATIO_E_NOT_POSITIVE' | 'NO_MIXING_RATIO_PRESSURE_NOT_ABOVE_E' |
  'NO_SPECIFIC_HUMIDITY_E_NOT_POSITIVE' | 'NO_SPECIFIC_HUMIDITY_PRESSURE_NOT_ABOVE_E' |
  'NO_ABSOLUTE_HUMIDITY_E_NOT_POSITIVE' | 'NO_ABSOLUTE_HUMIDITY_DRY_BULB_NOT_ABOVE_ABSOLUTE_ZERO' |
  'NO_U_ICE_E_NOT_POSITIVE' | 'NO_U_ICE_DRY_BULB_ABOVE_0C' | 'NO_ENTHALPY_E_NOT_POSITIVE' |
  'NO_ENTHALPY_PRESSURE_NOT_ABOVE_E' | 'NO_SPECIFIC_VOLUME_E_NOT_POSITIVE' | 'NO_SPECIFIC_VOLUME_PRESSURE_NOT_ABOVE_E' |
  'RELATIVE_HUMIDITY_NOT_A_NUMBER' | 'DEW_POINT_NOT_A_NUMBER' | 'NO_WET_BULB_GIVES_IT' | 'INVALID_OPERATION' | 'DIVISION_BY_ZERO' | 'OVERFLOW' |
  'INVALID_ARGUMENT', number>>;

export declare class HumidityError extends Error {
  status: number;
  index: number;
}

export declare function saturationVapourPressure(t: Values, over?: Surface, options?: Options): Result;
export declare function bulbDifference(dry: Values, wet: Values, options?: Options): Result;
export declare function vapourPressure(dry: Values, wet: Values, coefficient?: Values | null, pressure?: Values,
  wetBulb?: Surface, options?: Options): Result;
export declare function relativeHumidity(dry: Values, wet: Values, coefficient?: Values | null, pressure?: Values,
  wetBulb?: Surface, options?: Options): Result;
export declare function dewPoint(e: Values, options?: Options): Result;
export declare function frostPoint(e: Values, options?: Options): Result;
export declare function mixingRatio(e: Values, pressure: Values, options?: Options): Result;
export declare function specificHumidity(e: Values, pressure: Values, options?: Options): Result;
export declare function absoluteHumidity(e: Values, dry: Values, options?: Options): Result;
export declare function relativeHumidityOverIce(e: Values, dry: Values, options?: Options): Result;
export declare function enthalpy(dry: Values, wet: Values, coefficient?: Values | null, pressure?: Values,
  wetBulb?: Surface, options?: Options): Result;
export declare function specificVolume(dry: Values, wet: Values, coefficient?: Values | null, pressure?: Values,
  wetBulb?: Surface, options?: Options): Result;
export declare function results(dry: Values, wet: Values, coefficient?: Values | null, pressure?: Values,
  wetBulb?: Surface, options?: Options): Record<'E_dry_kPa' | 'E_wet_kPa' | 'depression_C' | 'e_kPa' | 'U_percent', Result>;
export declare function fromTexts(quantity: 'E_dry' | 'E_wet' | 'depression' | 'e' | 'U' | 'dew_point' |
  'frost_point' | 'mixing_ratio' | 'specific_humidity' | 'absolute_humidity' | 'U_ice' | 'enthalpy' |
  'specific_volume', dry: string | string[],
  wet: string | string[], coefficient?: string | string[] | null, pressure?: string | string[] | null,
  separator?: string, wetBulb?: Surface, options?: Options): Result;
export declare function expandedUncertainty(quantity: string, dry: Values, wet: Values, coefficient?: Values | null,
  pressure?: Values, uncertainties?: {dry?: number; wet?: number; coefficient?: number; pressure?: number},
  wetBulb?: Surface, options?: Options): Result;
export declare function expectedWetBulb(dry: Values, relativeHumidity: Values, coefficient?: Values | null,
  pressure?: Values, wetBulb?: Surface, options?: Options): Result;
export declare function standardAtmospherePressure(altitude: number): number;
export declare function psychrometerCoefficient(name: string, wet?: number, over?: Surface): number;
export declare function windowText(values: number): string;
export declare function windowText(values: Float64Array | number[], separator?: string): string[];
export declare function statusText(status: number): string;
export declare const version: string;
