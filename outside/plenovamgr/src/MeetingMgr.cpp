// The management engine stand-in.
