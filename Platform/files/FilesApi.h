#pragma once
// The file helpers are one shared library for every writer, so a test hook set by a
// test reaches the copy the writers use.
#define VTL_FILES_API __attribute__((visibility("default")))
