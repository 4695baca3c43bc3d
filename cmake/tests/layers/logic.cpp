int Logic() { return 2; }
