int Middle() { return 1; }
