// Steps several banks share, each taking what differs between them as arguments or a small table.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"

#include <cstring>

QString TRUVeBancoClass::CodigoCedenteDoPadrao(const char* APadrao) const {
    const TRUVeCedente* c = boleto()->Cedente();
    QString campo;
    for (const char* p = APadrao; *p; ++p) {
        if (*p != '%') {
            campo += QLatin1Char(*p);
            continue;
        }
        const bool numero = p[1] == '#';
        if (numero)
            ++p;
        int largura = 0;
        while (p[1] >= '0' && p[1] <= '9')
            largura = largura * 10 + (*++p - '0');
        const char campoDoPadrao = *++p;
        QString valor = campoDoPadrao == 'A'   ? c->Agencia()
                        : campoDoPadrao == 'a' ? c->AgenciaDigito
                        : campoDoPadrao == 'C' ? c->Conta()
                        : campoDoPadrao == 'c' ? c->ContaDigito
                                               : c->CodigoCedente;
        // A pattern that ends or names no field is a fault of the bank's constructor, never of the data.
        if (!campoDoPadrao || !std::strchr("AaCcK", campoDoPadrao))
            throw ERUVeBoleto(
                QStringLiteral("Padrão do código do cedente inválido: %1").arg(QLatin1String(APadrao)));
        if (numero)
            valor = QString::number(talvex::bankslip::integerOrZero(valor));
        campo += largura > 0 ? talvex::bankslip::fitLeft(valor, largura) : valor;
    }
    return campo;
}
