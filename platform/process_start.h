#pragma once

// Undoes what a careless launcher may have handed this process, before anything opens a
// descriptor or starts a program: a closed standard descriptor 0, 1 or 2 is opened on
// /dev/null, so that no later file or connection takes its number and receives what is
// meant for it (a warning written into the X connection hides the window); SIGCHLD goes
// back to its default, since an ignored one makes the wait for a started program fail.
// Call it first in main. Never fails: a /dev/null that cannot be opened leaves its
// descriptor closed, since there would be nowhere to say so.
void prepareProcess();
