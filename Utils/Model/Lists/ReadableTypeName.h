#pragma once

#include <string>
#include <typeinfo>

// The class name of a type as a reader writes it ("orv::Foo" rather than "N3orv3FooE"),
// for log lines that name the object at fault; the compiler's own name when it cannot be
// turned back.
std::string readableTypeName(const std::type_info& type);
