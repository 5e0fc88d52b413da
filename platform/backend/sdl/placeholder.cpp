// window backend
