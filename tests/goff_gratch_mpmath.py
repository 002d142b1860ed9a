"""The calculator's equations in mpmath for the reference scripts: Goff-Gratch
over water and over ice with the constants as written, read at whatever
precision the caller has set (mp.mp.dps) when a function runs."""
import mpmath as mp

WATER = ("10.79574", "5.028", "1.50475e-4", "-8.2969", "0.42873e-3", "4.76955", "-0.21386")
ICE = ("-9.09685", "3.56654", "0.87682", "-0.21386")
KELVIN, T1 = "273.15", "273.16"
EPSILON, WATER_MOLAR_MASS, GAS_CONSTANT = "0.62198", "18.0153", "8.314462618"
# The ASHRAE Handbook's perfect-gas forms of moist air's enthalpy and volume.
DRY_AIR_HEAT, LATENT_HEAT, VAPOUR_HEAT = "1.006", "2501", "1.86"
DRY_AIR_VOLUME, VOLUME_RATIO = "0.287042", "1.607858"


def log10_over_water(T):
    c1, c2, c3, c4, c5, c6, c7 = (mp.mpf(c) for c in WATER)
    ratio = T / mp.mpf(T1)
    return (c1 * (1 - 1 / ratio) - c2 * mp.log10(ratio) + c3 * (1 - mp.power(10, c4 * (ratio - 1)))
            + c5 * (mp.power(10, c6 * (1 - 1 / ratio)) - 1) + c7)


def log10_over_ice(T):
    c1, c2, c3, c7 = (mp.mpf(c) for c in ICE)
    ratio = mp.mpf(T1) / T
    return c1 * (ratio - 1) - c2 * mp.log10(ratio) + c3 * (1 - 1 / ratio) + c7


def saturation(log10_curve, celsius):
    return mp.power(10, log10_curve(mp.mpf(celsius) + mp.mpf(KELVIN)))


def inverse(log10_curve, e, start):
    """The temperature, °C, at which the curve is e, from a start close to it."""
    target = mp.log10(e)
    kelvin = mp.mpf(KELVIN)
    return mp.findroot(lambda T: log10_curve(T) - target, mp.mpf(start) + kelvin) - kelvin
