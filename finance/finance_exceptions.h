#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::finance {

// A finance operation the rules refuse; the message is the operator's.
class EFinanceiro : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// No open cash session for the terminal's register (or the terminal has no register).
class ECaixaFechado : public EFinanceiro {
public:
    ECaixaFechado();
};

// An instalment of a settlement was paid or changed by another workstation since the dialog read it.
class EParcelaAlterada : public EFinanceiro {
public:
    using EFinanceiro::EFinanceiro;
};

// A cheque the rules refuse to save; Campo names the column whose editor takes the focus.
class EChequeRecusado : public EFinanceiro {
public:
    EChequeRecusado(const QString& mensagem, const QString& campo) : EFinanceiro(mensagem), Campo(campo) {}
    QString Campo;
};

} // namespace talvex::finance
