#!/usr/bin/python3
"""Servidor HTTPS de teste que responde como a API do sistema nacional da NFS-e.

Uso: servidor_nfse.py --certificados PASTA   (AC, servidor e cliente de teste, feitos agora)
     servidor_nfse.py PASTA XSD              (escuta em 127.0.0.1, porta livre, escrita na saída)

Exige o certificado de cliente assinado pela AC de teste; descompacta o corpo, valida o XML
contra o XSD (xmllint) e a assinatura (xmlsec1 --verify com a AC de teste). Respostas pela
descrição do serviço da DPS: "REJEITAR" recusa com códigos, "DEMORAR" responde depois do tempo
de espera do cliente (mas a DPS fica recebida); um Id já recebido é recusado como duplicado.
"""
import base64, gzip, json, os, re, ssl, subprocess, sys, tempfile, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

NS = "http://www.sped.fazenda.gov.br/nfse"


def sh(*args):
    return subprocess.run(args, capture_output=True, text=True)


def certificados(pasta):
    os.makedirs(pasta, exist_ok=True)
    os.chdir(pasta)
    conf = "subjectAltName=IP:127.0.0.1\n"
    open("san.ext", "w").write(conf)
    passos = [
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
         "-days", "2", "-subj", "/CN=AC de teste QUANTARA"],
        ["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "servidor.key", "-out", "servidor.csr",
         "-subj", "/CN=127.0.0.1"],
        ["openssl", "x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-out", "servidor.pem", "-days", "2", "-extfile", "san.ext"],
        ["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "cliente.key", "-out", "cliente.csr",
         "-subj", "/CN=EMPRESA DE TESTE:12345678000199"],
        ["openssl", "x509", "-req", "-in", "cliente.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-out", "cliente.pem", "-days", "2"],
        ["openssl", "pkcs12", "-export", "-inkey", "cliente.key", "-in", "cliente.pem", "-out", "cliente.p12",
         "-passout", "pass:senha de teste"],
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "intruso.key", "-out",
         "intruso.pem", "-days", "2", "-subj", "/CN=intruso"],
        ["openssl", "pkcs12", "-export", "-inkey", "intruso.key", "-in", "intruso.pem", "-out", "intruso.p12",
         "-passout", "pass:senha de teste"],
    ]
    for p in passos:
        r = sh(*p)
        if r.returncode != 0:
            sys.exit(r.stderr)


class Estado:
    def __init__(self):
        self.trava = threading.Lock()
        self.dps = {}        # Id -> chave
        self.nfse = {}       # chave -> xml
        self.envios = {}     # Id -> POSTs recebidos
        self.demorados = set()
        self.seq = 0


def confere(xml, xsd, elemento, ca):
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(xml)
        nome = f.name
    try:
        r = sh("xmllint", "--nonet", "--noout", "--schema", xsd, nome)
        if r.returncode != 0:
            return "E1235", "Falha no esquema XML do DF-e: " + r.stderr.strip()[:300]
        r = sh("xmlsec1", "--verify", "--trusted-pem", ca, "--id-attr:Id", NS + ":" + elemento, nome)
        if r.returncode != 0:
            return "E0714", "Arquivo enviado com erro na assinatura."
        return None
    finally:
        os.unlink(nome)


def gz64(texto):
    return base64.b64encode(gzip.compress(texto.encode())).decode()


def main():
    if sys.argv[1] == "--certificados":
        certificados(sys.argv[2])
        return
    pasta, xsd = sys.argv[1], sys.argv[2]
    ca = os.path.join(pasta, "ca.pem")
    espera = float(os.environ.get("NFSE_DEMORA", "3"))
    estado = Estado()

    class Pedido(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def responde(self, status, obj):
            corpo = json.dumps(obj).encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            try:
                self.wfile.write(corpo)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

        def erro(self, status, codigo, descricao):
            self.responde(status, {"tipoAmbiente": 2, "versaoAplicativo": "teste",
                                   "dataHoraProcessamento": "2026-12-10T10:00:01-03:00",
                                   "erros": [{"Codigo": codigo, "Descricao": descricao, "Complemento": None}]})

        def do_GET(self):
            m = re.fullmatch(r"/dps/(DPS\d{42})", self.path)
            if m:
                chave = estado.dps.get(m.group(1))
                if not chave:
                    return self.erro(404, "E2404", "DPS não encontrada.")
                return self.responde(200, {"tipoAmbiente": 2, "idDps": m.group(1), "chaveAcesso": chave,
                                           "dataHoraProcessamento": "2026-12-10T10:00:01-03:00"})
            m = re.fullmatch(r"/nfse/(\d{50})", self.path)
            if m and m.group(1) in estado.nfse:
                return self.responde(200, {"chaveAcesso": m.group(1), "nfseXmlGZipB64": gz64(estado.nfse[m.group(1)]),
                                           "dataHoraProcessamento": "2026-12-10T10:00:01-03:00"})
            if self.path == "/_envios":
                return self.responde(200, estado.envios)
            self.erro(404, "E404", "Rota não encontrada.")

        def do_POST(self):
            tamanho = int(self.headers.get("Content-Length", "0"))
            try:
                corpo = json.loads(self.rfile.read(tamanho))
            except ValueError:
                return self.erro(400, "E0001", "JSON inválido.")
            m = re.fullmatch(r"/nfse/(\d{50})/eventos", self.path)
            if m:
                return self.evento(m.group(1), corpo)
            if self.path != "/nfse":
                return self.erro(404, "E404", "Rota não encontrada.")
            try:
                xml = gzip.decompress(base64.b64decode(corpo["dpsXmlGZipB64"], validate=True))
            except (KeyError, ValueError, OSError):
                return self.erro(400, "E0002", "Corpo sem a DPS compactada.")
            falha = confere(xml, os.path.join(xsd, "DPS_v1.01.xsd"), "infDPS", ca)
            if falha:
                return self.erro(400, *falha)
            texto = xml.decode()
            id_dps = re.search(r'<infDPS[^>]*Id="(DPS\d{42})"', texto).group(1)
            with estado.trava:
                estado.envios[id_dps] = estado.envios.get(id_dps, 0) + 1
                if id_dps in estado.dps:
                    return self.erro(400, "E0014", "DPS já recebida: Id duplicado.")
                if "REJEITAR" in texto:
                    return self.erro(400, "E0312", "Código de tributação nacional inexistente.")
                estado.seq += 1
                chave = ("3550308" + "2" + "12345678000199" + "26" + "12" + "%013d" % estado.seq)
                chave = chave + "0" * (50 - len(chave))
                estado.dps[id_dps] = chave
                estado.nfse[chave] = (
                    '<?xml version="1.0" encoding="UTF-8"?><NFSe xmlns="%s" versao="1.01">'
                    '<infNFSe Id="NFS%s"><nNFSe>%d</nNFSe><dhProc>2026-12-10T10:00:01-03:00</dhProc>%s'
                    '</infNFSe></NFSe>' % (NS, chave, estado.seq, re.sub(r"<\?xml[^>]*\?>", "", texto)))
                demora = "DEMORAR" in texto and id_dps not in estado.demorados
                estado.demorados.add(id_dps)
            if demora:
                time.sleep(espera)
            self.responde(201, {"tipoAmbiente": 2, "versaoAplicativo": "teste", "idDps": id_dps,
                                "chaveAcesso": chave, "nfseXmlGZipB64": gz64(estado.nfse[chave]),
                                "dataHoraProcessamento": "2026-12-10T10:00:01-03:00"})

        def evento(self, chave, corpo):
            try:
                xml = gzip.decompress(base64.b64decode(corpo["pedidoRegistroEventoXmlGZipB64"], validate=True))
            except (KeyError, ValueError, OSError):
                return self.erro(400, "E0002", "Corpo sem o pedido compactado.")
            if chave not in estado.nfse:
                return self.erro(404, "E0840", "NFS-e não encontrada.")
            falha = confere(xml, os.path.join(xsd, "pedRegEvento_v1.01.xsd"), "infPedReg", ca)
            if falha:
                return self.erro(400, *falha)
            evento = ('<?xml version="1.0" encoding="UTF-8"?><evento xmlns="%s" versao="1.01">'
                      '<infEvento Id="EVT%s101101001"><nSeqEvento>1</nSeqEvento>%s</infEvento></evento>'
                      % (NS, chave, re.sub(r"<\?xml[^>]*\?>", "", xml.decode())))
            self.responde(201, {"tipoAmbiente": 2, "eventoXmlGZipB64": gz64(evento),
                                "dataHoraProcessamento": "2026-12-10T11:00:00-03:00"})

    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(os.path.join(pasta, "servidor.pem"), os.path.join(pasta, "servidor.key"))
    contexto.load_verify_locations(ca)
    contexto.verify_mode = ssl.CERT_REQUIRED
    servidor = ThreadingHTTPServer(("127.0.0.1", 0), Pedido)
    servidor.daemon_threads = True
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print(servidor.server_address[1], flush=True)
    # Termina quando o teste fecha a entrada (ou morre).
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    servidor.serve_forever()


if __name__ == "__main__":
    main()
