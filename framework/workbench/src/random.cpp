// Random helpers are added here.
