# Sources of the images tests are added here.
