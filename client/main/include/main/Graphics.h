// The program's windows draw without OpenGL. Only the embedded browser would use it, and the browser
// engine sets GL up when the application object is made, before any page opens: that maps the GL
// driver (with a software driver, its compiler library: over 40 MB) into every client, signed in or
// not. Without GL the browser composites its pages in software. A choice the user made in the
// environment (QT_XCB_GL_INTEGRATION) is kept.
#pragma once

// Before the application object.
void ChooseWindowGraphics();
// After the application object has read it: the choice made here leaves the environment, so the
// programs this one starts choose their own graphics.
void KeepWindowGraphicsToThisProcess();
