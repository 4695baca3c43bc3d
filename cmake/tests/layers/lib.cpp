int Lib() { return 0; }
