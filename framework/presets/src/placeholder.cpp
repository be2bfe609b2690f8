// Record format sources are added here.
