# Sources of the layer's drawing.
