#!/usr/bin/env python3
"""Builds RUVeNFeServicos.ini from the published lists in this folder.

Run it after replacing the lists with newer ones: python3 gerar_nfe_servicos.py > ../RUVeNFeServicos.ini
An address missing from the lists stays out of the table: the lookup then reports it instead of guessing.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
UFS = ["AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"]
AMB = {"P": "producao", "H": "homologacao"}
NS = "http://www.portalfiscal.inf.br"

# Element of the lists -> key of the table (service name and layout version).
KEYS = {
    "NfeStatusServico": "NfeStatusServico_4.00",
    "NfeAutorizacao": "NfeAutorizacao_4.00",
    "NfeRetAutorizacao": "NfeRetAutorizacao_4.00",
    "NfeConsultaProtocolo": "NfeConsultaProtocolo_4.00",
    "NfeInutilizacao": "NfeInutilizacao_4.00",
    "RecepcaoEvento": "RecepcaoEvento_4.00",
    "NfeConsultaCadastro": "NfeConsultaCadastro_4.00",
    "NfeDistribuicaoDFe": "NFeDistribuicaoDFe_1.01",
    "NfeDownloadNF": "NfeDownloadNF_1.00",
    "RecepcaoEPEC": "EventoEPEC_1.00",
    "CscNFCe": "AdministrarCSCNFCe_1.00",
}
# Authorities of the lists whose sections carry another name.
SECTION_NAME = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}


def load(fname):
    out = {}
    for uf in ET.parse(os.path.join(HERE, fname)).getroot().findall("UF"):
        sigla = uf.find("sigla").text.strip()
        out[sigla] = {}
        for letra, tag in AMB.items():
            env = uf.find(tag)
            out[sigla][letra] = {} if env is None else {c.tag: (c.text or "").strip() for c in env}
    return out


def service_lines(servicos):
    lines = []
    for tag, key in KEYS.items():
        url = servicos.get(tag, "")
        if not url:
            continue
        if not url.startswith("https://"):
            sys.exit("web service without https: %s" % url)
        lines.append("%s=%s" % (key, url))
    return lines


def main():
    aut = json.load(open(os.path.join(HERE, "autorizadores.json")))
    consulta = json.load(open(os.path.join(HERE, "uri_consulta_nfce.json")))
    m55, m65 = load("wsnfe_4.00_mod55.xml"), load("wsnfe_4.00_mod65.xml")
    out = ["; NF-e and NFC-e service table: web-service addresses per authority and environment, the NFC-e",
           "; QR-code and consultation pages of each state, WSDL namespaces and SOAP actions of layout 4.00.",
           "; Source: the tax authorities' published lists (national portal web-service list, the states'",
           "; NFC-e QR-code and consultation pages) as copied into resources/servicos/fontes on 2026-12-15;",
           "; built by fontes/gerar_nfe_servicos.py. Addresses the lists do not give are left out.", ""]

    def section(name, lines):
        out.append("[%s]" % name)
        out.extend(lines)
        out.append("")

    for letra in ("P", "H"):
        for uf in UFS:
            auth = aut["55"][uf]
            lines = []
            if auth != uf:
                lines.append("Usar=NFe_%s_%s" % (auth, letra))
            else:
                lines += service_lines(m55[uf][letra])
            if uf == "BA":
                lines.append("SoapAction=SOAP_V4_BA")
            section("NFe_%s_%s" % (uf, letra), lines)
        for auth in ("SVAN", "SVRS", "SVCAN", "SVCRS", "AN"):
            section("NFe_%s_%s" % (SECTION_NAME.get(auth, auth), letra), service_lines(m55[auth][letra]))
    for letra in ("P", "H"):
        for uf in UFS:
            auth = aut["65"][uf]
            lines = []
            if auth != uf:
                lines.append("Usar=NFCe_%s_%s" % (auth, letra))
            else:
                lines += service_lines(m65[uf][letra])
            qr = m65.get(uf, {}).get(letra, {}).get("NfeConsultaQR", "")
            if qr:
                lines.append("URL-QRCode=%s" % qr)
            pagina = consulta["1" if letra == "P" else "2"].get(uf, "")
            if pagina:
                lines.append("URL-ConsultaNFCe=%s" % pagina)
            section("NFCe_%s_%s" % (uf, letra), lines)
        section("NFCe_SVAN_%s" % letra, [])
        section("NFCe_SVRS_%s" % letra, service_lines(m65["SVRS"][letra]))

    # Namespaces and SOAP actions: service path and operation of each layout-4.00 service.
    paths = [("NfeStatusServico_4.00", "NFeStatusServico4", "nfeStatusServicoNF"),
             ("NfeAutorizacao_4.00", "NFeAutorizacao4", "nfeAutorizacaoLote"),
             ("NfeRetAutorizacao_4.00", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"),
             ("NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4", "nfeConsultaNF"),
             ("NfeInutilizacao_4.00", "NFeInutilizacao4", "nfeInutilizacaoNF"),
             ("RecepcaoEvento_4.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"),
             ("NfeConsultaCadastro_4.00", "CadConsultaCadastro4", "consultaCadastro4"),
             ("CadConsultaCadastro_4.00", "CadConsultaCadastro4", "consultaCadastro4"),
             ("NFeDistribuicaoDFe_1.01", "NFeDistribuicaoDFe", "nfeDistDFeInteresse"),
             ("AdministrarCSCNFCe_1.00", "CscNFCe", "admCscNFCe")]
    # São Paulo and Bahia name the register query's operation without the layout suffix.
    own = {"consultaCadastro4": "consultaCadastro"}
    wsdl = ["%s=%s/nfe/wsdl/%s" % (k, NS, p) for k, p, _ in paths]
    soap = ["%s=%s/nfe/wsdl/%s/%s" % (k, NS, p, m) for k, p, m in paths]
    soap_uf = ["%s=%s/nfe/wsdl/%s/%s" % (k, NS, p, own.get(m, m)) for k, p, m in paths]
    section("WSDL_V4", wsdl)
    section("SOAP_V4", soap)
    section("WSDL_V4_SP", wsdl)
    section("SOAP_V4_SP", soap_uf)
    section("SOAP_V4_BA", soap_uf)
    sys.stdout.write("\n".join(out))


main()
