// Placeholder until the writers land.
namespace lp {}
