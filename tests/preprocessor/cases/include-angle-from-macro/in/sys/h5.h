h5
