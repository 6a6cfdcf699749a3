#include "testsupport/OlefileListing.h"

#include "testsupport/TempDir.h"

#include <cstdio>

namespace orv::test {

std::string listWithOlefile(const std::filesystem::path& file) {
    const std::filesystem::path script = file.parent_path() / "olefile-listing.py";
    writeFileBytes(script,
                   "import sys, zlib, olefile\n"
                   "ole = olefile.OleFileIO(sys.argv[1])\n"
                   "for path in sorted(ole.listdir(streams=True, storages=True)):\n"
                   "    name = '/'.join(path)\n"
                   "    if ole.get_type(path) == olefile.STGTY_STREAM:\n"
                   "        data = ole.openstream(path).read()\n"
                   "        print(name, len(data), zlib.crc32(data))\n"
                   "    else:\n"
                   "        print(name, 'storage')\n");
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "cannot run python3";
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        output += buffer;
    }
    ::pclose(pipe);
    return output;
}

}  // namespace orv::test
