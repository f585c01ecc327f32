# Sources of the layer's resources.
