# Sources of the layer's windowing.
