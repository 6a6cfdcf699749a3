// The olefile listing helper of the compound-file tests, built into this test program too:
// configuration files are checked against the same independent reader.
#include "Utils/Model/SStorage/tests/OlefileListing.cpp"
