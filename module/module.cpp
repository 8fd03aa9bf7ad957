// The module is the system's libraries linked whole; its entry points are
// defined next to what they open (src/shell and each form's own file).
