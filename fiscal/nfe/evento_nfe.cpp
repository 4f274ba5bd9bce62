#include "fiscal/nfe/evento_nfe.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/ret_evento_nfe.h"

namespace RUVeEventoNFe {

const QString xCondUsoCCePadrao = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que "
    "o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao "
    "de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de "
    "saida.");

QString DescEventoDoTipo(TRUVeTipoEvento TipoEvento) {
    return talvex::dfe::evento::textoCurto(talvex::dfe::evento::Familia::NFe, TipoEvento);
}

int TInfEvento::cOrgao() const {
    if (FcOrgao != 0)
        return FcOrgao;
    const QString uf = chNFe.left(2);
    for (QChar c : uf)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return uf.toInt();
}

void TDetEvento::SetxCondUso(const QString& Value) {
    FxCondUso = Value.isEmpty() ? xCondUsoCCePadrao : Value;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading a stored event document

TEventoNFe::TEventoNFe() = default;
TEventoNFe::~TEventoNFe() = default;

bool TEventoNFe::LerXML(const QString& CaminhoArquivo) {
    using talvex::dfe::FalhaDoArquivo;
    FalhaDoArquivo falha = FalhaDoArquivo::nenhuma;
    QString sistema;
    const QString texto = talvex::dfe::textoDoArquivoGuardado(CaminhoArquivo, falha, sistema);
    if (falha == FalhaDoArquivo::naoAberto)
        throw EventoException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, sistema));
    if (falha != FalhaDoArquivo::nenhuma)
        throw EventoException(
            talvex::dfe::erroDoArquivoGuardado(falha, CaminhoArquivo, QStringLiteral("um evento")));
    TRetEventoNFe leitor;
    leitor.XmlRetorno = texto;
    // A file that yields neither an event nor an answer to one is refused, not taken as an empty event.
    if (!leitor.LerXml() || (leitor.InfEvento.chNFe.isEmpty() && leitor.retEvento.Count() == 0)) {
        QString motivo = leitor.Erro().trimmed();
        while (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        throw EventoException(
            QStringLiteral(
                "O arquivo %1 não contém um evento de NF-e que possa ser lido%2. Escolha o arquivo "
                "do evento (-procEventoNFe.xml) ou consulte a NF-e para gravá-lo novamente.")
                .arg(CaminhoArquivo, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
    }
    acrescentar(texto, leitor);
    return true;
}

bool TEventoNFe::LerXMLFromString(const QString& AXML) {
    TRetEventoNFe leitor;
    leitor.XmlRetorno = AXML;
    const bool lido = leitor.LerXml();
    acrescentar(AXML, leitor);
    return lido;
}

void TEventoNFe::acrescentar(const QString& AXML, const TRetEventoNFe& leitor) {
    TInfEventoCollectionItem* ev = Evento.New();
    ev->XML = AXML;
    // The reader fills a detail only with what the document holds for its type, so the whole of it is taken;
    // the authority code is stored as derived, so a document without cOrgao addresses the key's state.
    ev->InfEvento = leitor.InfEvento;
    ev->InfEvento.SetcOrgao(leitor.InfEvento.cOrgao());
    ev->InfEvento.detEvento.SetxCondUso(leitor.InfEvento.detEvento.xCondUso());
    ev->signature.Assign(leitor.signature);

    if (leitor.retEvento.Count() > 0) {
        const TRetInfEvento& de = leitor.retEvento[0]->RetInfEvento;
        TRetInfEvento& para = ev->RetInfEvento;
        // Every field of the answer but the keys it reports pending, which the entry does not keep.
        static_cast<talvex::dfe::evento::RespostaEvento&>(para) = de;
        para.chNFe = de.chNFe;
        para.cOrgaoAutor = de.cOrgaoAutor;
        // The processed event as a document (what its mail attaches), else the answer as read.
        para.XML = leitor.ProcEventoNFe.isEmpty()
                       ? de.XML
                       : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + leitor.ProcEventoNFe;
    }
}

} // namespace RUVeEventoNFe
