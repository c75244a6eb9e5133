/*
 * Defines the single flags object, which starts with its in-class defaults.
 */
#include "app/RuntimeFlags.h"

RuntimeFlags flags;
