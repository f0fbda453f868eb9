#!/usr/bin/env python3
"""Designs the half-band filters of the high quality's decimator (src/voice/HalfBand.h).

A half-band low-pass as the sum of two chains of first-order allpass sections in z^2, the second delayed
by one sample; the coefficients come from the elliptic filter with the given transition band (a share of
the input rate, 0 < transition < 0.25), as Valenzuela and Constantinides gave them. Prints the
coefficients and the passband ripple and stopband level they reach. Pure Python, no packages:
`python3 tools/design_half_band.py NUMBER_OF_COEFFICIENTS TRANSITION`, e.g. `10 0.0232` (twice the rate
to 44.1 kHz: HalfRateDecimator, which the drive's stage at four times the rate uses too).
"""
import math, cmath, sys
def coefs(n, transition):
    k = math.tan((1 - 2*transition)*math.pi/4)**2
    kk = (1 - k*k)**0.25
    e = 0.5*(1-kk)/(1+kk); e4 = e**4
    q = e*(1 + e4*(2 + e4*(15 + 150*e4)))
    order = n*2 + 1
    out = []
    for idx in range(n):
        c = idx + 1
        num = 0.0
        for i in range(0, 40):
            num += (-1)**i * q**(i*(i+1)) * math.sin((2*i+1)*c*math.pi/order)
        den = 0.0
        for j in range(1, 40):
            den += (-1)**j * q**(j*j) * math.cos(2*j*c*math.pi/order)
        den = 1 + 2*den
        wi = 2*q**0.25*num/den
        wi2 = wi*wi
        ap = math.sqrt((1 - wi2*k)*(1 - wi2/k))/(1 + wi2)
        out.append((1 - ap)/(1 + ap))
    return out
def resp(cs, f):  # f relative to input rate
    z = cmath.exp(1j*2*math.pi*f)
    a0 = 1; a1 = 1
    for i, c in enumerate(cs):
        # allpass in z^2: (c + z^-2)/(1 + c z^-2)
        h = (c + z**-2)/(1 + c*z**-2)
        if i % 2 == 0: a0 *= h
        else: a1 *= h
    return 0.5*(a0 + z**-1*a1)
n = int(sys.argv[1]); tr = float(sys.argv[2])
cs = coefs(n, tr)
print([float('%.9g' % c) for c in cs])
pb = max(abs(20*math.log10(abs(resp(cs, f/1000*(0.25-tr))))) for f in range(1000))
sb = max(20*math.log10(abs(resp(cs, 0.25+tr + f/1000*(0.25-tr-0.0001)))) for f in range(1000))
print('passband ripple dB', pb, 'stopband dB', sb)
