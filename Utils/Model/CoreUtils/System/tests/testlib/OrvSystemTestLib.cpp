// A tiny library that the run-time binding tests load by name.
extern "C" {

__attribute__((visibility("default"))) int orvtest_add(int a, int b) { return a + b; }
__attribute__((visibility("default"))) int orvtest_answer() { return 42; }

}
