#pragma once

// Reverses byte order in place, for streams whose wire order is big-endian.
class ByteSwap {
public:
    // Reverses n bytes; 0 or 1 bytes are left alone; a negative n is refused.
    static void swap(void* bytes, int n);
};
