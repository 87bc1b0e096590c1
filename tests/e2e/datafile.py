"""The locomotive data file as bytes: a sequence of 266-byte records, each read into a dict of
its fields, so a test can compare what the program wrote field by field."""

import struct

RECORD = struct.Struct("<30s4dhddh11d64s32s")
FIELDS = ("szName", "dTubeBore", "dTubeLength", "dGrateArea", "dFireboxArea", "nTubes",
          "dAdhesiveWeight", "dGauge", "nCylinders", "dCylinderBore", "dPistonStroke",
          "dDrivingWheelDia", "dPressure", "dNozzleToChoke", "dChokeDia", "dNozzleDia",
          "dFlueCount", "dFlueBore", "dPassesPerFlue", "dElementOD", "szComment", "abReserved")
assert RECORD.size == 266


def text(field):
    """A zero-terminated text field as a str."""
    return field.split(b"\0", 1)[0].decode("latin-1")


def records(data):
    """The records of a data file's bytes; the file must hold whole records."""
    assert len(data) % RECORD.size == 0, f"{len(data)} bytes is no whole number of records"
    return [dict(zip(FIELDS, RECORD.unpack_from(data, offset)))
            for offset in range(0, len(data), RECORD.size)]


def names(data):
    return [text(record["szName"]) for record in records(data)]


def with_changes(record, **changes):
    """A copy of a record with some fields changed, as bytes of the file."""
    changed = {**record, **changes}
    return RECORD.pack(*(changed[field] for field in FIELDS))
