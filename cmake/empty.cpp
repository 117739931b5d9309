// Intentionally empty: lets a layer library exist before it has sources.
