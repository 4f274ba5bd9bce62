#include "fiscal/nfse/providers/abrasf2/nfse_provider_issgoiania.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using namespace providers::abrasf2;

// The first element of that name at any depth below the node.
No descendente(No n, const char* nome) {
    if (!n)
        return nullptr;
    if (No f = filho(n, nome))
        return f;
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            if (No r = descendente(c.get(), nome))
                return r;
    return nullptr;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_ISSGoiania200::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(r.Numero) + r.Serie;
}

// --- the city file -----------------------------------------------------------------------------------------

TCidadesISSGoiania LerCidadesISSGoiania(const QString& ATexto) {
    TCidadesISSGoiania r;
    static const QRegularExpression numerico(QStringLiteral("^[0-9]+$"));
    for (const QString& linha : ATexto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList f = linha.split(QLatin1Char(';'));
        const QString chave = f.value(0).trimmed();
        if (f.size() < 3 || !numerico.match(chave).hasMatch()) {
            ++r.ignoradas;
            continue;
        }
        if (!r.cidades.contains(chave))
            r.cidades.insert(chave, {f[1].trimmed(), f[2].trimmed()});
    }
    return r;
}

TCidadesISSGoiania CidadesISSGoiania() {
    // Beside the program only: never the working directory, which a user's shortcut may set anywhere.
    const QString pasta = QCoreApplication::applicationDirPath();
    QFile f(QDir(pasta).filePath(QStringLiteral("CidadesISSGoiania.txt")));
    if (pasta.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    TCidadesISSGoiania c = LerCidadesISSGoiania(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    if (c.ignoradas > 0)
        qWarning("%s",
                 qUtf8Printable(QStringLiteral("CidadesISSGoiania.txt: %1 linha(s) ignorada(s), sem os três "
                                               "campos (código;nome;UF) ou com código não numérico.")
                                    .arg(c.ignoradas)));
    return c;
}

// --- reader ------------------------------------------------------------------------------------------------

namespace {
namespace ra2 = campos::abrasf2;
namespace la = leitura_abrasf;
} // namespace

void TNFSeR_ISSGoiania200::NomeDaCidade(TEndereco& x) {
    x.xMunicipio.clear();
    if (!FCidades)
        FCidades = CidadesISSGoiania();
    const auto& cidades = FCidades->cidades;
    const auto i = cidades.constFind(x.CodigoMunicipio.trimmed().mid(1));
    if (x.CodigoMunicipio.trimmed().size() < 2 || i == cidades.constEnd())
        return;
    x.xMunicipio = i->first;
    if (x.UF.isEmpty())
        x.UF = i->second;
}

// The family's reading, the state then as the answer gives it and completed from the city file, not from
// the IBGE table: the system's city codes have a digit in front.
void TNFSeR_ISSGoiania200::LerEnderecoPrestador(No ANode, const QString& aTag) {
    TNFSeR_ABRASFv2::LerEnderecoPrestador(ANode, aTag);
    if (const No g = ANode ? talvex::dfe::filhoQualquerNs(ANode, aTag) : nullptr) {
        NFSe->Prestador.Endereco.UF = la::texto(g, ra2::Endereco::Uf.campo);
        NomeDaCidade(NFSe->Prestador.Endereco);
    }
}

void TNFSeR_ISSGoiania200::LerEnderecoTomador(No ANode) {
    TNFSeR_ABRASFv2::LerEnderecoTomador(ANode);
    TEndereco& x = NFSe->Tomador.Endereco;
    if (const No g = la::filho(ANode, ra2::Endereco::grupo)) {
        if (x.UF != QLatin1String("EX"))
            x.UF = la::texto(g, ra2::Endereco::Uf.campo);
        NomeDaCidade(x);
    }
}

// --- provider ----------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderISSGoiania200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M == TMetodo::tmGerar) {
        using abrasf2::TMensagemEditavel;
        const auto recusar = [&](const QString& falta) {
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("A mensagem de emissão a enviar não contém %1, junto do qual o "
                                         "ISSGoiania recebe a assinatura. Nada foi enviado.")
                              .arg(falta));
        };
        try {
            TMensagemEditavel m(R.ArquivoEnvio);
            _xmlNode* rps = TMensagemEditavel::Filho(m.Raiz(), QLatin1String(nota::Rps::nome));
            _xmlNode* inf = TMensagemEditavel::Filho(rps, QLatin1String(nota::InfDeclaracaoPrestacaoServico));
            if (!inf)
                return recusar(QStringLiteral("Rps/InfDeclaracaoPrestacaoServico"));
            _xmlNode* assinatura = m.Elemento(QStringLiteral("Signature"));
            if (!assinatura)
                return recusar(QStringLiteral("a assinatura (Signature)"));
            TMensagemEditavel::Soltar(assinatura);
            // What follows the declaration, and the Rps, goes (a second signature with it).
            TMensagemEditavel::RemoverSeguintes(inf);
            TMensagemEditavel::RemoverSeguintes(rps);
            TMensagemEditavel::Depois(inf, assinatura);
            R.ArquivoEnvio = m.Texto();
        } catch (const std::exception& x) {
            AdicionarErro(R, QStringLiteral("X999"), QString::fromUtf8(x.what()));
            return;
        }
    }
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

bool TRUVeNFSeProviderISSGoiania200::MensagemEhAlerta(const QString& c, const QString& m, const QString& k) {
    return c == QLatin1String("L000") || TRUVeNFSeProviderABRASFv2::MensagemEhAlerta(c, m, k);
}

bool TRUVeNFSeProviderISSGoiania200::MensagemEhErro(const QString& c, const QString& m, const QString& k) {
    return c != QLatin1String("L000") && TRUVeNFSeProviderABRASFv2::MensagemEhErro(c, m, k);
}

namespace {

void faltando(TNFSeWebserviceResponse& R, int ordem, const QString& elemento) {
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QStringLiteral("X203");
    e->Descricao = QStringLiteral("Não foi retornado nenhuma NFSe: a CompNfse %1 da resposta não tem %2; as "
                                  "notas antes dela foram lidas.")
                       .arg(ordem)
                       .arg(elemento);
}

} // namespace

void TRUVeNFSeProviderISSGoiania200::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        R.Data = data(raiz, recibo::DataRecebimento, FpFormatoDataRecebimento);
        R.Protocolo = texto(raiz, recibo::Protocolo);
        if (R.ModoEnvio != TmodoEnvio::meLoteSincrono && R.ModoEnvio != TmodoEnvio::meUnitario)
            return;
        TNotasFiscais& notas = Owner().NotasFiscais();
        int ordem = 0;
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R)) {
            ++ordem;
            const No nfse = filho(comp, nota::Nfse);
            const No inf = filho(nfse, nota::InfNfse::nome);
            const No decl = filho(inf, nota::DeclaracaoPrestacaoServico);
            const No id = descendente(decl, nota::IdentificacaoRps::nome);
            if (!id)
                return faltando(R, ordem,
                                QString::fromLatin1(!nfse   ? nota::Nfse
                                                    : !inf  ? nota::InfNfse::nome
                                                    : !decl ? nota::DeclaracaoPrestacaoServico
                                                            : nota::IdentificacaoRps::nome));
            R.NumeroNota = texto(inf, nota::InfNfse::Numero);
            R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
            const QString numRps = texto(id, nota::IdentificacaoRps::Numero);
            TNFSeResumoCollectionItem* item = R.Resumos().Add();
            item->NumeroNota = R.NumeroNota;
            item->CodigoVerificacao = R.CodigoVerificacao;
            item->NumeroRps = numRps;
            item->SerieRps = texto(id, nota::IdentificacaoRps::Serie);
            TNotaFiscal* nota = AtribuirXmlNFSe(notas.FindByRps(numRps), comp);
            GravarArquivoNFSe(*nota);
            item->NomeArq = nota->NomeArq;
        }
    });
}

void TRUVeNFSeProviderISSGoiania200::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerRetorno(R, [&](No raiz) {
        const No comp = filho(raiz, nota::CompNfse);
        if (!comp) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        if (const No bloco = filho(comp, canc::NfseCancelamento)) {
            const No conf = filho(bloco, canc::Confirmacao::nome);
            if (!conf) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("A NFSe consultada veio cancelada sem a confirmação do "
                                             "cancelamento (NfseCancelamento sem Confirmacao)."));
                return;
            }
            R.DataCanc = data(conf, canc::Confirmacao::DataHora, FpFormatoDataHora);
            R.DescSituacao = QStringLiteral("Nota Cancelada");
        }
        const No nfse = filho(comp, nota::Nfse);
        const No inf = filho(nfse, nota::InfNfse::nome);
        if (!inf) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        R.NumeroNota = texto(inf, nota::InfNfse::Numero);
        R.CodigoVerificacao = texto(inf, nota::InfNfse::CodigoVerificacao);
        R.Data = data(inf, nota::InfNfse::DataEmissao, FpFormatoDataEmissao);
        TNotasFiscais& notas = Owner().NotasFiscais();
        TNotaFiscal* nota = notas.FindByNFSe(R.NumeroNota);
        if (!nota) {
            const No id =
                descendente(filho(inf, nota::DeclaracaoPrestacaoServico), nota::IdentificacaoRps::nome);
            if (!id) {
                AdicionarErro(R, QStringLiteral("X203"),
                              QStringLiteral("A NFSe %1 consultada não tem IdentificacaoRps em "
                                             "DeclaracaoPrestacaoServico: não se sabe a que nota pertence.")
                                  .arg(R.NumeroNota));
                return;
            }
            R.NumeroRps = texto(id, nota::IdentificacaoRps::Numero);
            nota = notas.FindByRps(R.NumeroRps);
        }
        nota = AtribuirXmlNFSe(nota, comp);
        GravarArquivoNFSe(*nota);
    });
}

} // namespace providers

} // namespace talvex::nfse
