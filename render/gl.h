#pragma once
// The one include for OpenGL and GLFW: GLEW must come before any other GL header.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
