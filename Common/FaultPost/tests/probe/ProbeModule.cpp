// A small shared library that the report tests load to see it listed.
extern "C" int FaultPostProbeValue()
{
    return 42;
}
