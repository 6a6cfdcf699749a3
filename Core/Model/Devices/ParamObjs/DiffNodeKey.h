#pragma once

// The key under which a comparison of two element trees matches an element of one tree
// with its counterpart in the other. Its kinds (by address, by serial number) derive from
// it; deleting a key through this interface destroys the whole key.
class DiffNodeKey {
public:
    virtual ~DiffNodeKey() = default;

protected:
    DiffNodeKey() = default;
    DiffNodeKey(const DiffNodeKey&) = default;
    DiffNodeKey& operator=(const DiffNodeKey&) = default;
};
