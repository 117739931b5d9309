// Entry point; the application is assembled in app/.
int main() { return 0; }
