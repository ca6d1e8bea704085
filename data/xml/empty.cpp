// Keeps the target valid while its folder is still empty.
