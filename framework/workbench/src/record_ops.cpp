// Record operations on the workbench are added here.
