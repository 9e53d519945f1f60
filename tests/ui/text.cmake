# Sources of the text tests are added here.
