#pragma once

#include <libxml/xmlmemory.h>

namespace talvex::dfe {

// Frees what libxml2 allocated for the caller (node texts, dumps, attribute values). libxml2's own xmlFree is
// a variable, not a function: a program that names it must load libxml2 at start, where the program loads it
// on the first document instead. The library's free function in force is asked for, as xmlFree holds it.
inline void liberarXml(void* p) {
    xmlFreeFunc liberar = nullptr;
    xmlMemGet(&liberar, nullptr, nullptr, nullptr);
    liberar(p);
}

} // namespace talvex::dfe
