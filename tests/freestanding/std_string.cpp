/*
 * Returns the string's length in bytes, converted to unsigned.
 */
#include <string>
unsigned Size(const std::string &s) { return s.size(); }
