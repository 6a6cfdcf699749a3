#pragma once

#include <cstddef>

class ObjectClassInfo;
class XMLNode;

// The settings files are outside input: a value element may hold a text that its setting
// cannot read at all (letters where a number belongs). The parameter-object reader stops at
// the first such value, so one damaged entry would cost every setting read after it. This
// check removes those elements from a tree read from the files, each logged on the logger
// "AppSettings", before the tree is read. Values that read but lie outside their setting's
// range stay: the reader reports and skips them itself. Elements of settings that are not
// declared are left alone. Returns how many elements were removed.
std::size_t removeUnreadableSettingValues(XMLNode& group, const ObjectClassInfo& schema);
