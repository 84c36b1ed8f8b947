// The fuzzing build's AddressSanitizer settings; ASAN_OPTIONS still overrides them.
//
// A target frees what an input allocated before the next input starts. With the default
// quarantine of 256 MB every input would be served fresh pages, and the kernel's page faults
// would cost more than the target's own work; 16 MB still holds a freed block back for many
// inputs, far longer than one input's use of it.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
