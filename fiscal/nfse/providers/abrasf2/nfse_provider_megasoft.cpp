#include "fiscal/nfse/providers/abrasf2/nfse_provider_megasoft.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The system's own element of the service group.
// clang-format off
constexpr talvex::dfe::Campo kNumeroNbs{"#32", "NumeroNbs", TRUVeTipoCampo::tcStr, 1, 9, 1, 1, "Código NBS"};
// clang-format on

} // namespace

TNFSeW_ABRASFv2::No TNFSeW_MegaSoft200::GerarServico() {
    namespace s = campos::abrasf2::Servico;
    talvex::dfe::GrupoWriter g(*this, QLatin1String(s::grupo.nome));
    g.anexar(GerarValores());
    const TDadosServico& v = NFSe->Servico;
    g.campo(s::IssRetido.campo, Provider().SituacaoTributariaToStr(v.Valores.IssRetido), 1);
    g.campo(s::CodigoMunicipio, SomenteDigitos(v.CodigoMunicipio), 1);
    g.campo(s::CodigoTributacaoMunicipio, v.CodigoTributacaoMunicipio, 0);
    g.campo(kNumeroNbs, v.CodigoNBS, 1);
    g.campo(s::Discriminacao, ComQuebras(v.Discriminacao), 1);
    g.campo(s::InfAdicional.campo, v.InfAdicional, 0);
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderMegaSoft200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M == TMetodo::tmConsultarNFSePorRps) {
        using abrasf2::TMensagemEditavel;
        try {
            namespace r = campos::abrasf2::IdentificacaoRps;
            TMensagemEditavel m(R.ArquivoEnvio);
            _xmlNode* id = m.Elemento(QLatin1String(r::grupo.nome));
            _xmlNode* serie = TMensagemEditavel::Filho(id, r::Serie.campo.tagTexto());
            _xmlNode* tipo = TMensagemEditavel::Filho(id, r::Tipo.campo.tagTexto());
            if (!serie || !tipo) {
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("A consulta por RPS a enviar não contém %1 em IdentificacaoRps. "
                                             "Nada foi enviado.")
                                  .arg(!id      ? QStringLiteral("o elemento")
                                       : !serie ? r::Serie.campo.tagTexto()
                                                : r::Tipo.campo.tagTexto()));
                return;
            }
            TMensagemEditavel::Remover(serie);
            TMensagemEditavel::Remover(tipo);
            R.ArquivoEnvio = m.Texto();
        } catch (const std::exception& x) {
            AdicionarErro(R, QStringLiteral("X999"), QString::fromUtf8(x.what()));
            return;
        }
    } else if (M == TMetodo::tmGerar) {
        // The system's package predates "NumeroNbs": the issue is checked without it and sent with it.
        ValidarSemElemento(R, M, QString::fromLatin1(kNumeroNbs.tag));
        return;
    }
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

} // namespace providers

} // namespace talvex::nfse
