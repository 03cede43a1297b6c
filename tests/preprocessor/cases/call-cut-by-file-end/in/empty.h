Z(
