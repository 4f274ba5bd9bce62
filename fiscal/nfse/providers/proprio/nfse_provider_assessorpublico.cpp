#include "fiscal/nfse/providers/proprio/nfse_provider_assessorpublico.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace cap = campos::assessorpublico;
namespace gap = campos::assessorpublico::Envelope;

// The city's document in an answer: the root when it is "NFSE" (read out of "Mensagem" by the frame), the
// text of "Mensagem" (or of the root without one) parsed once on its own, so that what it escapes stays
// text, or its "NFSE" element when it came unescaped; null, with the plain text (a protocol), when it holds
// no document.
No documentoDaCidade(No raiz, std::unique_ptr<TRUVeXmlDocument>& interno, QString& texto) {
    // The document the frame already read out of "Mensagem" (it came escaped or in CDATA).
    if (raiz && raiz->LocalName() == QLatin1String(gap::NFSE.tag))
        return raiz;
    const No m = la::filho(raiz, gap::Mensagem.tag);
    const No base = m ? m : raiz;
    if (const No n = la::filho(base, gap::NFSE.tag))
        return n;
    texto = talvex::dfe::textoDe(base).trimmed();
    if (!texto.startsWith(QLatin1Char('<')))
        return nullptr;
    interno = TNFSeRClass::DocumentoDoTexto(texto);
    if (!interno || !interno->Root())
        throw ERUVeNFSeException(QStringLiteral("a mensagem da prefeitura não pôde ser lida como XML (está "
                                                "incompleta ou malformada)."));
    return interno->Root();
}

// The answer rows read from the city's document (documentoDaCidade, null without one), or from what
// AEscolha makes of the answer then (null: nothing more is read).
respostaPropria::Ganchos naCidade(std::unique_ptr<TRUVeXmlDocument>& interno,
                                  std::function<No(No raiz, No cidade, const QString& texto)> AEscolha) {
    respostaPropria::Ganchos g;
    g.raiz = [&interno, AEscolha](No raiz) {
        QString texto;
        const No cidade = documentoDaCidade(raiz, interno, texto);
        return AEscolha(raiz, cidade, texto);
    };
    return g;
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

// The hooks of the RPS's rows; the reading ones follow the reader's own settings.
struct GanchosAssessorPublico {
    using Lido = leiaute::Ganchos::ValorLido;
    static const TNFSeR_AssessorPublico::TLeituraNota& leitura(const Contexto& c) {
        static const TNFSeR_AssessorPublico::TLeituraNota padrao;
        const auto* r = dynamic_cast<const TNFSeR_AssessorPublico*>(c.leitor);
        return r ? r->FLeitura : padrao;
    }
    static bool fora(const Contexto& c) {
        const TDadosServico& s = c.nota.Servico;
        return s.CodigoMunicipio != QString::number(s.MunicipioIncidencia) &&
               s.LocalPrestacao == TLocalPrestacao::lpForaMunicipio;
    }
    // A hook's reading as the reading of the row's conversion (the row's member written by its type unless
    // the conversion writes it).
    static leiaute::Ganchos::Leitura lendo(Lido l) {
        return [l](const Contexto& c, No pai, const Campo& campo, const leiaute::Ref&) { l(c, pai, campo); };
    }
    static QDateTime& emissao(const Contexto& c) { return c.nota.DataEmissao; }
    static QDateTime& vencimento(const Contexto& c) { return c.nota.Vencimento; }
    static const leiaute::Ganchos& todos() {
        static const leiaute::Ganchos g = [] {
            using S = TnfseSituacaoTributaria;
            leiaute::Ganchos h;
            using E = leiaute::Ganchos::Escrita;
            h.condicao("fora", fora)
                // The reader's settings: whether the RPS states where the service was done, whether its
                // activity is the service list item, the element of the provider's registration in a note.
                .condicao("localNoRps", [](const Contexto& c) { return leitura(c).localNoRps; })
                .condicao("atividadeItemLista",
                          [](const Contexto& c) { return leitura(c).atividadeItemLista; })
                .condicao("inscricaoMunicipal",
                          [](const Contexto& c) {
                              return cap::Nfse::PRESTINSCRICAOMUN.tagTexto() ==
                                     QLatin1String(leitura(c).inscricaoPrestador);
                          })
                .condicao("cadastroMobiliario",
                          [](const Contexto& c) {
                              return cap::Nfse::PRESTCODMOBILIARIO.tagTexto() ==
                                     QLatin1String(leitura(c).inscricaoPrestador);
                          })
                .conversao("emissao", E(), lendo(leiaute::dataComHora(emissao, &cap::Rps::HORAEMISSAO)))
                .conversao("vencimento", E(), lendo(leiaute::dataComHora(vencimento, nullptr)))
                // "D" in the city, "F" (or none) elsewhere: no pair of codes reads a missing one as one of
                // them. Any other code is told, never taken for "F".
                .conversao(
                    "local",
                    [](const Contexto& c, const leiaute::Ref&) {
                        return fora(c) ? QStringLiteral("F") : QStringLiteral("D");
                    },
                    [](const Contexto& c, No pai, const Campo& campo, const leiaute::Ref&) {
                        const QString t = la::texto(pai, campo);
                        if (!t.isEmpty() && t != QLatin1String("D") && t != QLatin1String("F"))
                            leiaute::codigoDesconhecido(c, campo.tagTexto(), t);
                        c.nota.Servico.LocalPrestacao = t == QLatin1String("D")
                                                            ? TLocalPrestacao::lpMunicipio
                                                            : TLocalPrestacao::lpForaMunicipio;
                    })
                .par("retido", S::stRetencao, "S", S::stNormal, "N")
                .lido("cancelamento",
                      leiaute::dataComHora(
                          [](const Contexto& c) -> QDateTime& { return c.nota.NfseCancelamento.DataHora; },
                          &cap::Nfse::HORACANCEL, true))
                .lido("emissaoDaNota", leiaute::dataComHora(emissao, &cap::Nfse::HORA, true))
                .lido("competencia",
                      leiaute::mesEAno([](const Contexto& c) -> QDateTime& { return c.nota.Competencia; },
                                       cap::Nfse::ANOCOMP))
                .par("simples", TnfseSimNao::snSim, "S", TnfseSimNao::snNao, "N");
            return h;
        }();
        return g;
    }
};

const leiaute::Ganchos& TNFSeW_AssessorPublico::Ganchos() {
    return GanchosAssessorPublico::todos();
}

bool TNFSeW_AssessorPublico::GerarXml() {
    return leiaute::gerar(*this, cap::leiautes::nota, *NFSe, Ganchos());
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_AssessorPublico::LerXml() {
    // The kind by the document's elements: "NFSE"/"NOTAS" or a "NOTA" of the writer is an RPS; a note the
    // city returns names its provider.
    const auto tipo = [](No raiz) {
        const No nota = la::filho(raiz, gap::NOTA.tag) ? la::filho(raiz, gap::NOTA.tag) : raiz;
        if (la::filho(nota, cap::Nfse::PRESTCPFCNPJ.tag) || la::filho(nota, cap::Nfse::COD.tag))
            return TtpXML::txmlNFSe;
        if (raiz->LocalName() == gap::NOTA.tagTexto() || la::filho(raiz, gap::NOTAS.tag) ||
            la::filho(nota, cap::Rps::SEQUENCIA.tag))
            return TtpXML::txmlRPS;
        throw ERUVeNFSeException(QStringLiteral(
            "O documento não é um RPS nem uma NFS-e do AssessorPublico (elemento NOTA não encontrado)."));
    };
    return LerPeloTipo(
        tipo, [this](No raiz) { return tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz); });
}

bool TNFSeR_AssessorPublico::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

No TNFSeR_AssessorPublico::NotaDoDocumento(No raiz) {
    if (const No notas = la::filho(raiz, gap::NOTAS.tag); notas && la::filho(notas, gap::NOTA.tag))
        return la::filho(notas, gap::NOTA.tag);
    return la::filho(raiz, gap::NOTA.tag) ? la::filho(raiz, gap::NOTA.tag) : raiz;
}

void TNFSeR_AssessorPublico::TotalizarItens(TNFSe& ANota) {
    for (int i = 0; i < ANota.Servico.ItemServico.Count(); ++i) {
        TItemServicoCollectionItem& it = *ANota.Servico.ItemServico[i];
        it.ValorTotal = it.ValorUnitario * it.Quantidade;
    }
}

bool TNFSeR_AssessorPublico::LerXmlRps(No raiz) {
    NFSe->Servico.ItemServico.Clear();
    leiaute::ler(*this, NotaDoDocumento(raiz), cap::leiautes::nota, *NFSe, GanchosAssessorPublico::todos());
    TotalizarItens(*NFSe);
    return true;
}

bool TNFSeR_AssessorPublico::LerXmlNfse(No raiz) {
    TNFSe& x = *NFSe;
    const No nota = NotaDoDocumento(raiz);
    x.Servico.ItemServico.Clear();
    leiaute::ler(*this, nota, cap::leiautes::notaDaCidade, x, GanchosAssessorPublico::todos());
    x.NfseCancelamento.Sucesso = x.NfseCancelamento.DataHora.isValid() ||
                                 !x.MotivoCancelamento.trimmed().isEmpty() ||
                                 !x.JustificativaCancelamento.trimmed().isEmpty();
    x.SituacaoNfse = x.NfseCancelamento.Sucesso ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    TValores& v = x.Servico.Valores;
    TotalizarItens(x);
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i)
        x.Servico.ItemServico[i]->Tributavel = TnfseSimNao::snSim;
    v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceAssessorPublico::DigestoSenha(const QString& ASenha) {
    return QString::fromLatin1(QCryptographicHash::hash(ASenha.toLatin1(), QCryptographicHash::Md5).toHex());
}

QStringList TRUVeNFSeXWebserviceAssessorPublico::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString senha = c ? c->Geral().Emitente.WSSenha.trimmed() : QString();
    return senha.isEmpty() ? QStringList() : QStringList{DigestoSenha(senha)};
}

QString TRUVeNFSeXWebserviceAssessorPublico::Executar(TMetodo AMetodo, int AOperacao, const QString& AMSG) {
    QString usuario, senha;
    VerificarCredenciais(usuario, senha);
    // The parts before the message, in the prefix the body declares.
    TPedidoXml pedido;
    TRUVeXmlNode* partes = pedido.Raiz(QStringLiteral("x"));
    pedido.Valor(partes, QStringLiteral("nfse:Operacao"), QString::number(AOperacao));
    pedido.Valor(partes, QStringLiteral("nfse:Usuario"), usuario);
    pedido.Valor(partes, QStringLiteral("nfse:Senha"), DigestoSenha(senha));
    const QString credenciais = pedido.Interior();
    return ExecutarOperacao(*Tabela()->Linha(AMetodo), credenciais, AMSG);
}

QString TRUVeNFSeXWebserviceAssessorPublico::Recepcionar(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmRecepcionar, 1, AMSG);
}

QString TRUVeNFSeXWebserviceAssessorPublico::Cancelar(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmCancelarNFSe, 2, AMSG);
}

QString TRUVeNFSeXWebserviceAssessorPublico::ConsultarLote(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarLote, 3, AMSG);
}

QString TRUVeNFSeXWebserviceAssessorPublico::ConsultarNFSe(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSe, 4, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProviderAssessorPublico::Inscricao() const {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    return e.CodigoImobiliario.trimmed().isEmpty() ? e.InscMun.trimmed() : e.CodigoImobiliario.trimmed();
}

bool TRUVeNFSeProviderAssessorPublico::Pedir(const pedido::Pedido& APedido, const pedido::Fonte& AFonte,
                                             TNFSeWebserviceResponse& R) {
    // The batch's month and year: its first RPS's.
    const auto emissao = [this](const char* AFormato, const char* AZeros) {
        const QDateTime d = Owner().NotasFiscais()[0]->NFSe().DataEmissao;
        return d.isValid() ? d.toString(QString::fromLatin1(AFormato)) : QString::fromLatin1(AZeros);
    };
    pedido::Ganchos g;
    g.valor("inscricao", [this](const pedido::Fonte&) { return Inscricao(); })
        .valor("mes", [emissao](const pedido::Fonte&) { return emissao("MM", "00"); })
        .valor("ano", [emissao](const pedido::Fonte&) { return emissao("yyyy", "0000"); });
    if (!pedido::exigidos(APedido, AFonte, g, R))
        return false;
    R.ArquivoEnvio = pedido::escrever(APedido, AFonte, g);
    return true;
}

bool TRUVeNFSeProviderAssessorPublico::PedirCancelamento(const pedido::Pedido& APedido,
                                                         TNFSeCancelaNFSeResponse& R) {
    // The RPS is told missing before what the tree requires.
    const int rps = R.InfCancelamento().NumeroRps;
    if (pedido::falta(
            R, {{rps == 0 ? QString() : QString::number(rps), "X102", "Número do RPS/DPS não informado."}}))
        return false;
    return Pedir(APedido, pedido::Fonte(R, *this), R);
}

void TRUVeNFSeProviderAssessorPublico::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    Pedir(cap::pedidos::lote, pedido::Fonte(R, *this, &P), R);
}

void TRUVeNFSeProviderAssessorPublico::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    if (!RespostaAceita(R))
        return;
    std::unique_ptr<TRUVeXmlDocument> interno;
    // The city's document with its inconsistencies, or the protocol as the plain text of the answer.
    const auto g = naCidade(interno, [&R](No raiz, No cidade, const QString& texto) -> No {
        if (cidade)
            return cidade;
        // A protocol is one token: a sentence or a page is some other answer.
        static const QRegularExpression protocolo(QStringLiteral("^[A-Za-z0-9._/-]{1,50}$"));
        if (protocolo.match(texto).hasMatch())
            R.Protocolo = texto;
        else if (!texto.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X230"),
                          QStringLiteral("A resposta da prefeitura não traz o protocolo do lote, mas "
                                         "\"%1\". Consulte o lote antes de enviá-lo de novo.")
                              .arg(texto.simplified().left(120)));
            return nullptr;
        }
        return raiz;
    });
    if (LerRespostaPropria(R, cap::respostas::inconsistencias, g) && R.Erros().Count() == 0 &&
        R.Protocolo.isEmpty())
        AdicionarErro(
            R, QStringLiteral("X204"),
            QStringLiteral("A prefeitura não informou o protocolo do lote. Consulte o lote antes de "
                           "enviá-lo de novo."));
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderAssessorPublico::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    Pedir(cap::pedidos::consultaLote, pedido::Fonte(R, *this), R);
}

void TRUVeNFSeProviderAssessorPublico::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    if (Pedir(cap::pedidos::consultaNota, pedido::Fonte(R, *this), R))
        R.Metodo = TMetodo::tmConsultarNFSe;
}

void TRUVeNFSeProviderAssessorPublico::LerNotas(TNFSeWebserviceResponse& R) {
    if (!RespostaAceita(R))
        return;
    try {
        std::unique_ptr<TRUVeXmlDocument> interno;
        // The city's document, escaped inside the answer or not; a plain text holds no note.
        auto g = naCidade(interno, [](No raiz, No nfse, const QString&) { return nfse ? nfse : raiz; });
        // Every note read before any is stored: one that is no NFS-e with its number stores none.
        g.nota = [this](TNFSeWebserviceResponse&, TNFSeResumoCollectionItem&, No n) {
            TNFSe rascunho;
            auto leitor = InstanciarLeitorXml(rascunho);
            leitor->NFSe = &rascunho;
            leitor->Arquivo = n->OuterXmlComEscopo();
            leitor->LerXml();
            if (rascunho.tpXML != TtpXML::txmlNFSe || rascunho.Numero.isEmpty())
                throw ERUVeNFSeException(
                    QStringLiteral("a nota devolvida não traz o número da NFS-e (COD)."));
        };
        LerRespostaPropria(R, cap::respostas::notas, g);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
    R.Sucesso = R.Erros().Count() == 0;
}

void TRUVeNFSeProviderAssessorPublico::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    LerNotas(R);
}

void TRUVeNFSeProviderAssessorPublico::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    LerNotas(R);
}

void TRUVeNFSeProviderAssessorPublico::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    PedirCancelamento(cap::pedidos::cancelamento, R);
}

void TRUVeNFSeProviderAssessorPublico::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (!RespostaAceita(R))
        return;
    std::unique_ptr<TRUVeXmlDocument> interno;
    // The city's NFSE without inconsistencies is its confirmation.
    const auto g = naCidade(interno, [&R](No, No nfse, const QString&) -> No {
        if (nfse && nfse->LocalName() == QLatin1String(gap::NFSE.tag))
            return nfse;
        // An answer that does not say the note is cancelled leaves it as it was.
        AdicionarErro(R, QStringLiteral("X205"),
                      QStringLiteral("A prefeitura não confirmou o cancelamento: a resposta não traz o "
                                     "resultado (NFSE). Consulte a NFS-e antes de tentar de novo; a nota não "
                                     "foi dada como cancelada."));
        return nullptr;
    });
    R.SucessoCanc = LerRespostaPropria(R, cap::respostas::inconsistencias, g) && R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
