#include "bankslip/ruve_boleto.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/convert_error.h"

#include <QHash>

namespace {

int carteiraAsInteger(const QString& carteira) {
    bool ok = false;
    const int value = carteira.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(carteira));
    return value;
}

const QHash<int, TRUVeTipoCobranca>& tipoCobrancaPorBanco() {
    using T = TRUVeTipoCobranca;
    static const QHash<int, TRUVeTipoCobranca> table = {
        {1, T::cobBancoDoBrasil},
        {3, T::cobBancoDaAmazonia},
        {4, T::cobBancoDoNordeste},
        {8, T::cobSantander},
        {33, T::cobSantander},
        {353, T::cobSantander},
        {21, T::cobBanestes},
        {25, T::cobBancoAlfa},
        {41, T::cobBanrisul},
        {47, T::cobBanese},
        {70, T::cobBRB},
        {77, T::cobBancoInter},
        {84, T::cobUniprimeNortePR},
        {85, T::cobBancoCECRED},
        {89, T::cobBancoCredisan},
        {91, T::cobUnicredRS},
        {97, T::cobCrediSIS},
        {99, T::cobUniprime},
        {104, T::cobCaixaEconomica},
        {107, T::cobBancoBocomBBM},
        {133, T::cobBancoCresol},
        {136, T::cobUnicredES},
        {174, T::cobBancoPefisa},
        {208, T::cobBTGPactual},
        {212, T::cobBancoOriginal},
        {218, T::cobBS2},
        {224, T::cobBancoFibra},
        {237, T::cobBradesco},
        {246, T::cobBancoABCBrasil},
        {274, T::cobMoneyPlus},
        {310, T::cobBancoVortx},
        {322, T::cobBancoSulcredi},
        {329, T::cobBancoQITechSCD},
        {336, T::cobBancoC6},
        {341, T::cobItau},
        {389, T::cobBancoMercantil},
        {399, T::cobHSBC},
        {403, T::cobBancoCora},
        {422, T::cobBancoSafra},
        {457, T::cobBancoUY3},
        {461, T::cobBancoAsaas},
        {604, T::cobBancoIndustrialBrasil},
        {633, T::cobBancoRendimento},
        {655, T::cobBancoVotorantim},
        {707, T::cobDaycoval},
        {745, T::cobCitiBank},
        {748, T::cobSicred},
        {756, T::cobBancoob},
    };
    return table;
}

// The occurrence values whose identifier starts with the prefix, in declaration order.
template <class List> List ocorrenciasWithPrefix(QLatin1String prefix) {
    List lista;
    for (int i = 0; i < talvex::bankslip::TipoOcorrenciaCount; ++i) {
        const auto tipo = static_cast<TRUVeTipoOcorrencia>(i);
        if (talvex::bankslip::tipoOcorrenciaName(tipo).startsWith(prefix))
            lista.push_back({tipo, talvex::bankslip::tipoOcorrenciaDescricao(tipo)});
    }
    return lista;
}

} // namespace

TRUVeBoletoFCClass::~TRUVeBoletoFCClass() {
    if (m_boleto)
        m_boleto->m_boletoFC = nullptr;
}

void TRUVeBoletoFCClass::SetRUVeBoleto(TRUVeBoleto* value) {
    if (value)
        value->SetRUVeBoletoFC(this);
    else if (m_boleto)
        m_boleto->SetRUVeBoletoFC(nullptr);
}

TRUVeBoleto::TRUVeBoleto()
    : m_listadeBoletos(std::make_unique<TListadeBoletos>()), m_banco(std::make_unique<TRUVeBanco>(this)),
      m_cedente(std::make_unique<TRUVeCedente>(this)) {}

TRUVeBoleto::~TRUVeBoleto() {
    if (m_boletoFC)
        m_boletoFC->m_boleto = nullptr;
}

void TRUVeBoleto::SetRUVeBoletoFC(TRUVeBoletoFCClass* value) {
    if (value == m_boletoFC)
        return;
    if (m_boletoFC)
        m_boletoFC->m_boleto = nullptr;
    if (value && value->m_boleto && value->m_boleto != this)
        value->m_boleto->m_boletoFC = nullptr;
    m_boletoFC = value;
    if (value)
        value->m_boleto = this;
}

TRUVeTitulo* TRUVeBoleto::CriarTituloNaLista() {
    return m_listadeBoletos->New(this);
}

TRUVeTipoCobranca TRUVeBoleto::GetTipoCobranca(int NumeroBanco, const QString& Carteira) {
    switch (NumeroBanco) {
    case 637:
        switch (carteiraAsInteger(Carteira)) {
        case 109:
            return TRUVeTipoCobranca::cobBancoSofisaItau;
        case 121:
            return TRUVeTipoCobranca::cobBancoSofisa;
        default:
            return TRUVeTipoCobranca::cobBancoSofisaSantander;
        }
    case 643:
        return carteiraAsInteger(Carteira) == 9 ? TRUVeTipoCobranca::cobBancoPineBradesco
                                                : TRUVeTipoCobranca::cobBancoPine;
    default:
        break;
    }
    const auto& table = tipoCobrancaPorBanco();
    if (const auto it = table.constFind(NumeroBanco); it != table.constEnd())
        return it.value();
    throw ERUVeBoleto(QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: %1")
                          .arg(NumeroBanco));
}

TRUVeOcorrenciasRemessa TRUVeBoleto::GetOcorrenciasRemessa() const {
    return ocorrenciasWithPrefix<TRUVeOcorrenciasRemessa>(QLatin1String("toRemessa"));
}

TRUVeOcorrenciasRetorno TRUVeBoleto::GetOcorrenciasRetorno() const {
    return ocorrenciasWithPrefix<TRUVeOcorrenciasRetorno>(QLatin1String("toRetorno"));
}

void TRUVeBoleto::ChecarDadosObrigatorios() {
    TRUVeBancoClass* banco = m_banco->BancoClass();
    banco->EhObrigatorioNomeBeneficiario();
    banco->EhObrigatorioConta();
    banco->EhObrigatorioContaDV();
    banco->EhObrigatorioAgencia();
    banco->EhObrigatorioAgenciaDV();
}

void TRUVeBoleto::NaoPermiteFiltroWSNenhum() {
    m_banco->BancoClass()->NaoPermiteFiltroWSNenhum();
}
