"""The searched parameters of a set: each key with its range (and, for some,
the grid its values lie on), and the mapping between a set and the unit cube
CMA-ES works in."""


def format_value(value):
    """A value as it is written to the configuration (4 significant digits)."""
    return ("%.4g" % value) if abs(value) >= 1e-4 or value == 0 else "%.6f" % value


class Space:
    def __init__(self, parameters):
        """parameters: [(key, low, high)] or [(key, low, high, step)]: a
        step puts the key's values on multiples of it (e.g. whole cycles)."""
        self.parameters = [tuple(p) for p in parameters]

    def keys(self):
        return [p[0] for p in self.parameters]

    def __len__(self):
        return len(self.parameters)

    def describe(self):
        """The parameters as JSON-able lists (a search's log is only resumed
        for the same ones)."""
        return [list(p) for p in self.parameters]

    def to_unit(self, values):
        """The searched values as a point of the unit cube (clipped into it)."""
        return [min(1.0, max(0.0, (values[p[0]] - p[1]) / (p[2] - p[1]))) for p in self.parameters]

    def from_unit(self, point, base):
        """The set `base` with the searched values taken from `point`, rounded
        as they are written to the configuration."""
        values = dict(base)
        for parameter, u in zip(self.parameters, point):
            key, low, high = parameter[:3]
            value = low + min(1.0, max(0.0, float(u))) * (high - low)
            if len(parameter) > 3:
                value = parameter[3] * round(value / parameter[3])
            values[key] = float(format_value(value))
        return values
