// Allocates an S with its field unset; the caller owns it.
struct S { int a; };
S *Make() { return new S; }
