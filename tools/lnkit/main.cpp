// lnkit, the authoring kit: dump and build lesson files.
int main() {
  return 0;
}
