"""Getup optimizer: searches a getup set (the key frames of the
nao-Fast-Getup-Engine for one robot type) with CMA-ES in a real
rcssserver3d (sync mode), judging each candidate by the true poses of
getups from the back and from the belly after a scripted fall.

    keyframes  the set as flat values, the searched parameters, the set as configuration
    trial      one getup trial and how it is judged
    search     the CMA-ES search: parallel trials, its log, resuming from it

Run `python3 tools/getupopt --help`.
"""
