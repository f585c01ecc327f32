# Sources of the layer's pictures.
