# Sources of the skin tests are added here.
