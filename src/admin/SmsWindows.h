#pragma once

// Registers the SMS account window "frmDxLogin" and the template window "frmDxMoban".
void RegisterSmsWindows();
