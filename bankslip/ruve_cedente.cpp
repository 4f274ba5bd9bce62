#include "bankslip/ruve_cedente.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "components/ruve_validador.h"

void TRUVeCedenteWS::SetClientID(const QString& value) {
    if (value != m_clientID)
        m_clientID = value;
}
void TRUVeCedenteWS::SetClientSecret(const QString& value) {
    if (value != m_clientSecret)
        m_clientSecret = value;
}
void TRUVeCedenteWS::SetKeyUser(const QString& value) {
    if (value != m_keyUser)
        m_keyUser = value;
}
void TRUVeCedenteWS::SetScope(const QString& value) {
    if (value != m_scope)
        m_scope = value;
}

TRUVeCedente::TRUVeCedente(TRUVeBoleto* AOwner) : m_boleto(AOwner) {}

std::unique_ptr<TRUVeCedente> TRUVeCedente::Copia() const {
    return std::unique_ptr<TRUVeCedente>(new TRUVeCedente(*this));
}

void TRUVeCedente::Restaurar(const TRUVeCedente& ACopia) {
    TRUVeBoleto* const dono = m_boleto;
    *this = ACopia;
    m_boleto = dono;
}

void TRUVeCedente::SetAgencia(const QString& value) {
    if (value == m_agencia)
        return;
    m_agencia = talvex::bankslip::fitNumberToBankSize(value, m_boleto->Banco()->TamanhoAgencia());
}

void TRUVeCedente::SetConta(const QString& value) {
    if (value == m_conta)
        return;
    m_conta = talvex::bankslip::fitNumberToBankSize(value, m_boleto->Banco()->TamanhoConta());
}

void TRUVeCedente::SetCNPJCPF(const QString& value) {
    if (value == m_cnpjCpf)
        return;
    const QString digits = talvex::bankslip::onlyDigits(value);
    if (digits.isEmpty()) {
        m_cnpjCpf.clear();
        return;
    }
    const bool asCpf = TipoInscricao == TRUVePessoaCedente::pFisica || digits.size() == 11;
    const QString documento = asCpf ? digits.right(11) : digits.right(14);
    const QString erro =
        asCpf ? TRUVeValidador::ValidarCPF(documento) : TRUVeValidador::ValidarCNPJ(documento);
    if (!erro.isEmpty()) {
        // From a return file (LeCedenteRetorno) the file is refused naming the line the bank's reader is on.
        if (m_boleto->LendoRetorno())
            throw talvex::bankslip::ECnabCampoInvalido(talvex::bankslip::cnabLinhaEmLeitura(),
                                                       QStringLiteral("CNPJ/CPF do beneficiário"), value,
                                                       QStringLiteral("não é válido (%1)").arg(erro.trimmed()));
        throw ERUVeException(erro);
    }
    m_cnpjCpf = asCpf ? TRUVeValidador::FormatarCPF(documento) : TRUVeValidador::FormatarCNPJ(documento);
}
