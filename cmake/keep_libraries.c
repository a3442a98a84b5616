/* Linked into every program of the sanitizer build only (ORBT_SANITIZE,
   scripts/sanitize.sh), never into a normal build.

   The leak check runs when the process ends, after SDL_Quit has unloaded
   the libraries SDL loaded at run time (EGL and Mesa's drivers, the X11
   libraries). Memory those libraries still held through their own globals
   then looks leaked, and the reports cannot name the library, so no
   suppression by library could match them. This dlclose, which takes the
   place of the C library's for the whole process, keeps every loaded
   library mapped until the end: their globals are still scanned, and any
   leak of theirs is reported with their names (scripts/sanitize.supp). */
int dlclose(void *handle) {
  (void)handle;
  return 0;
}
