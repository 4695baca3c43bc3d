// The export mark of libkernova.so's entry points.
#pragma once

#define KERNOVA_API __attribute__((visibility("default")))
